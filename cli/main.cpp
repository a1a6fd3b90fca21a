// quorrin-cli: the scale link and the gravity list without windows.
#include "cli/command.h"
#include "cli/console.h"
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
    s << "usage: quorrin-cli COMMAND [OPTIONS]\n\ncommands:\n";
    for (const Command& c : registry())
        s << QString::fromUtf8(c.usage) << "\n";
    s << "\n--help, --version\n\n" << quorrin::settingsFilesHelp();
    s.flush();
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
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        draws ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorrin-cli"));
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        usage(args.isEmpty() ? err() : out());
        return args.isEmpty() ? 2 : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        out() << "quorrin-cli Version " << quorrin::VersionNumber() << "\n";
        out().flush();
        return 0;
    }
    quorrin::Settings settings;
    QString error;
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
    err() << "quorrin-cli: unknown command '" << name << "'\n";
    usage(err());
    return 2;
}
