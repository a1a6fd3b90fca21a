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

// Called from a static initializer in each command's source file. A command that draws (a PDF) needs
// fonts, so it runs under a QGuiApplication on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
bool registerCommand(const Command& command, bool draws = false);

// Text streams on stdout and stderr, UTF-8.
QTextStream& out();
QTextStream& err();

} // namespace quorrin::cli
