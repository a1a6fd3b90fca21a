#pragma once
// The wizard's command line: --server URL, --probe-url URL, --port PATH (repeatable), --http-timeout S,
// --journal PATH, --language CODE, --help, --version; "--name=value" works as well. The environment
// (QUORRIN_*) is applied first, so an option given on the command line wins.

#include "common/settings.h"

#include <QProcessEnvironment>
#include <QStringList>

namespace quorrin {

struct CommandLine {
    enum class Action {
        Run,         // settings are complete; start the wizard
        ShowHelp,    // print usageText() and exit 0
        ShowVersion, // print versionText() and exit 0
        Refuse,      // print `error` and exit 2
    };
    Action action = Action::Run;
    QString error; // for Refuse: one line saying what is wrong
};

// args: the arguments after the program name.
CommandLine parseCommandLine(const QStringList& args, const QProcessEnvironment& env, Settings& settings);

QString usageText();
QString versionText(); // "Quorrin Version 2.0", as the welcome and help pages show it too

inline constexpr int kExitUsage = 2;

} // namespace quorrin
