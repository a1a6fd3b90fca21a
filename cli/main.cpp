// quorrin-cli: the scale link and the gravity list without windows.
#include "cli/command.h"
#include "cli/console.h"
#include "common/language.h"
#include "common/rule_text.h"
#include "common/settings_files.h"

#include <QGuiApplication>
#include <QProcessEnvironment>

#include <cstring>
#include <memory>
#include <vector>

namespace quorrin::cli {
namespace {

std::vector<Command>& registry() {
    static std::vector<Command> commands;
    return commands;
}

std::vector<const char*>& drawing() {
    static std::vector<const char*> names;
    return names;
}

bool Draws(const char* name) {
    for (const char* n : drawing()) {
        if (std::strcmp(n, name) == 0)
            return true;
    }
    return false;
}

void usage(QTextStream& s) {
    s << QCoreApplication::translate("quorrin-cli", "usage: quorrin-cli COMMAND [OPTIONS]\n\ncommands:\n");
    for (const Command& c : registry())
        s << QCoreApplication::translate("quorrin-cli", c.usage) << "\n";
    s << "\n--help, --version\n"
      << QCoreApplication::translate("quorrin-cli", "--language CODE: the language of the texts, %1 (default: the "
                                                    "system's)\n")
             .arg(QStringLiteral("en, de, fr, es"))
      << "\n"
      << quorrin::settingsFilesHelp();
    s.flush();
}

// --language, else the settings files' language key, else the system's; false when --language names none.
bool InstallLanguage(QStringList& args, const QProcessEnvironment& env, quorrin::Translations& translations) {
    const QString option = quorrin::TakeLanguageOption(args);
    QString code = quorrin::KnownLanguage(option);
    if (code.isEmpty()) {
        quorrin::Settings fromFiles;
        QString ignored; // a faulty file is refused once the texts are in their language
        quorrin::applySettingsFiles(env, fromFiles, &ignored);
        code = fromFiles.language.isEmpty() ? quorrin::SystemLanguage(env) : fromFiles.language;
    }
    translations.load(code);
    translations.install();
    return option.isEmpty() || !quorrin::KnownLanguage(option).isEmpty();
}

} // namespace

bool registerCommand(const Command& command, bool draws) {
    registry().push_back(command);
    if (draws)
        drawing().push_back(command.name);
    return true;
}

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

} // namespace quorrin::cli

int main(int argc, char** argv) {
    using namespace quorrin::cli;
    PrepareConsole();
    const bool draws = argc > 1 && Draws(argv[1]);
    if (draws && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", DrawingPlatform());
    const std::unique_ptr<QCoreApplication> app =
        draws ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorrin-cli"));
    QStringList args = QCoreApplication::arguments().mid(1);
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    quorrin::Translations translations;
    if (!InstallLanguage(args, env, translations)) {
        QStringList again = QCoreApplication::arguments().mid(1);
        err() << "quorrin-cli: --language: " << quorrin::UnknownLanguageText(quorrin::TakeLanguageOption(again))
              << "\n";
        err().flush();
        return 2;
    }
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        usage(args.isEmpty() ? err() : out());
        return args.isEmpty() ? 2 : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        out() << QCoreApplication::translate("quorrin-cli", "quorrin-cli Version %1").arg(quorrin::VersionNumber())
              << "\n";
        out().flush();
        return 0;
    }
    quorrin::Settings settings;
    QString error;
    if (!quorrin::applySettingsFiles(env, settings, &error) || !settings.applyEnvironment(env, &error)) {
        err() << "quorrin-cli: " << error << "\n";
        err().flush();
        return 2;
    }
    const QString name = args.takeFirst();
    for (const Command& c : registry()) {
        if (name == QLatin1String(c.name)) {
            const int code = c.run(args, settings);
            out().flush();
            err().flush();
            return code;
        }
    }
    err() << QCoreApplication::translate("quorrin-cli", "quorrin-cli: unknown command '%1'").arg(name) << "\n";
    usage(err());
    return 2;
}
