#pragma once
// quorrin-cli's commands register themselves here; main() picks one by its first argument.

#include "common/settings.h"

#include <QStringList>
#include <QTextStream>

namespace quorrin::cli {

struct Command {
    const char* name;  // first word on the command line, e.g. "detect" or "gravity"
    const char* usage; // one or more lines for --help, without the program name
    // args: the words after the command's name. Settings already hold the environment's values.
    // Returns the exit code: 0 success, 1 failure, 2 bad usage.
    int (*run)(const QStringList& args, Settings& settings);
};

// Called from a static initializer in each command's source file.
bool registerCommand(const Command& command);

// Text streams on stdout and stderr, UTF-8.
QTextStream& out();
QTextStream& err();

} // namespace quorrin::cli
