// quorrin: the calibration wizard.
#include "common/language.h"
#include "common/rule_text.h"
#include "common/settings_files.h"
#include "common/system_clock.h"
#include "wizard/command_line.h"
#include "wizard/look.h"
#include "wizard/qt_connection_probe.h"
#include "wizard/qt_dialog_service.h"
#include "wizard/wizard.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcessEnvironment>

#include <cstdio>
#include <optional>

namespace {

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// Without a display Qt would stop with an obscure platform-plugin error; say what is wrong instead.
bool displayMissing(const QProcessEnvironment& env) {
    return env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty() && env.value(QStringLiteral("DISPLAY")).isEmpty() &&
           env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

// A program started from the menu has no terminal to show the error on: a message box says it too.
int refuseSettingsFile(const QString& error, const QProcessEnvironment& env, char* program,
                       quorrin::Translations& translations) {
    print(stderr, QStringLiteral("quorrin: %1\n").arg(error));
    if (!displayMissing(env)) {
        int qtArgc = 1;
        char* qtArgv[] = {program, nullptr};
        QApplication app(qtArgc, qtArgv);
        translations.install();
        QMessageBox::critical(
            nullptr, QStringLiteral("Quorrin"),
            QCoreApplication::translate("main", "Quorrin cannot start: a settings file is not valid.\n\n%1")
                .arg(error));
    }
    return quorrin::kExitUsage;
}

// The language of the texts: --language, else the settings files' language key, else the system's. An
// unknown code on the command line is refused later by the option reader, in the language chosen without it.
QString chosenLanguage(const QStringList& args, const QProcessEnvironment& env) {
    QStringList rest = args;
    const QString option = quorrin::KnownLanguage(quorrin::TakeLanguageOption(rest));
    if (!option.isEmpty())
        return option;
    quorrin::Settings fromFiles;
    QString ignored; // a faulty file is refused once the texts are in their language
    quorrin::applySettingsFiles(env, fromFiles, &ignored);
    return fromFiles.language.isEmpty() ? quorrin::SystemLanguage(env) : fromFiles.language;
}

} // namespace

int main(int argc, char** argv) {
    using namespace quorrin;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The command line's messages and --help come in the chosen language: a QCoreApplication carries the
    // translations until the wizard's QApplication takes over.
    int coreArgc = 1;
    std::optional<QCoreApplication> core;
    core.emplace(coreArgc, argv);
    Translations translations;
    translations.load(chosenLanguage(args, env));
    translations.install();
    Settings settings;
    // The files first: the environment and the command line take precedence over them.
    QString fileError;
    const bool filesRead = applySettingsFiles(env, settings, &fileError);
    const CommandLine command = parseCommandLine(args, env, settings);
    if (!filesRead && (command.action == CommandLine::Action::Run || command.action == CommandLine::Action::Refuse)) {
        core.reset();
        return refuseSettingsFile(fileError, env, argv[0], translations);
    }
    switch (command.action) {
    case CommandLine::Action::ShowHelp:
        print(stdout, usageText());
        return 0;
    case CommandLine::Action::ShowVersion:
        print(stdout, versionText() + QLatin1Char('\n'));
        return 0;
    case CommandLine::Action::Refuse:
        print(stderr, QCoreApplication::translate("main", "quorrin: %1\nTry 'quorrin --help'.\n").arg(command.error));
        return kExitUsage;
    case CommandLine::Action::Run:
        break;
    }
    if (displayMissing(env)) {
        print(stderr,
              QCoreApplication::translate("main", "quorrin: no display found (DISPLAY and WAYLAND_DISPLAY are not "
                                                  "set), so the wizard cannot open its windows.\nStart it "
                                                  "from a desktop session, or use quorrin-cli in a terminal.\n"));
        return 1;
    }

    core.reset();
    int qtArgc = 1; // every argument has been read above; Qt gets none of them
    QApplication app(qtArgc, argv);
    translations.install();
    QApplication::setApplicationName(QStringLiteral("Quorrin"));
    QApplication::setApplicationVersion(VersionNumber());
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(QIcon(drawLogo(64)));
    // The wizard decides when the run is over (its last page closing is one of the ways).
    QApplication::setQuitOnLastWindowClosed(false);

    SystemClock clock;
    QtDialogService dialogs;
    QtConnectionProbe probe(clock);
    Wizard wizard(clock, dialogs, probe, settings);
    QObject::connect(&wizard, &Wizard::ended, &app, [](int code) { QCoreApplication::exit(code); });
    wizard.start();
    return QApplication::exec();
}
