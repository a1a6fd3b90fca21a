// quorrin-cli: the scale link and the gravity list without windows.
#include "cli/command.h"
#include "common/rule_text.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <vector>

namespace quorrin::cli {
namespace {

std::vector<Command>& registry() {
    static std::vector<Command> commands;
    return commands;
}

void usage(QTextStream& s) {
    s << "usage: quorrin-cli COMMAND [OPTIONS]\n\ncommands:\n";
    for (const Command& c : registry())
        s << QString::fromUtf8(c.usage) << "\n";
    s << "\n--help, --version\n";
    s.flush();
}

} // namespace

bool registerCommand(const Command& command) {
    registry().push_back(command);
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
    QCoreApplication app(argc, argv);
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
    if (!settings.applyEnvironment(QProcessEnvironment::systemEnvironment(), &error)) {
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
