#include "wizard/command_line.h"

#include "common/rule_text.h"

namespace quorrin {

CommandLine parseCommandLine(const QStringList& args, const QProcessEnvironment& env, Settings& settings) {
    CommandLine result;
    auto refuse = [&](const QString& error) {
        result.action = CommandLine::Action::Refuse;
        result.error = error;
        return result;
    };
    if (!settings.applyEnvironment(env, &result.error))
        return refuse(result.error);

    static const QStringList withValue = {QStringLiteral("server"), QStringLiteral("probe-url"), QStringLiteral("port"),
                                          QStringLiteral("http-timeout")};
    bool showHelp = false;
    bool showVersion = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            showHelp = true;
            continue;
        }
        if (arg == QLatin1String("--version")) {
            showVersion = true;
            continue;
        }
        if (!arg.startsWith(QLatin1String("--")) || arg.size() == 2)
            return refuse(arg.startsWith(QLatin1Char('-')) ? QStringLiteral("unknown option %1").arg(arg)
                                                           : QStringLiteral("unexpected argument '%1'").arg(arg));
        QString name = arg.mid(2);
        QString value;
        bool hasValue = false;
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            value = name.mid(eq + 1);
            name.truncate(eq);
            hasValue = true;
        }
        if (!withValue.contains(name))
            return refuse(QStringLiteral("unknown option --%1").arg(name));
        if (!hasValue) {
            if (i + 1 >= args.size())
                return refuse(QStringLiteral("--%1 needs a value").arg(name));
            value = args[++i];
        }
        QString error;
        if (!settings.applyOption(name, value, &error))
            return refuse(error);
    }
    if (showHelp)
        result.action = CommandLine::Action::ShowHelp;
    else if (showVersion)
        result.action = CommandLine::Action::ShowVersion;
    return result;
}

QString usageText() {
    return QStringLiteral("usage: quorrin [OPTIONS]\n"
                          "Calibrates an electronic postal scale over its RS-232 cable.\n"
                          "\n"
                          "  --server URL        gravity list service (QUORRIN_SERVER_URL)\n"
                          "                      default %1\n"
                          "  --probe-url URL     address for the Internet check at start (QUORRIN_PROBE_URL)\n"
                          "                      default %2\n"
                          "  --port PATH         serial device to try instead of the machine's ports; repeatable\n"
                          "                      (QUORRIN_PORTS, ':'-separated)\n"
                          "  --http-timeout S    time limit of one exchange with the service, seconds (default 30)\n"
                          "  --help, --version\n"
                          "\n"
                          "QUORRIN_QUERY_KEY sets the query key; it is never taken from the command line.\n")
        .arg(Settings::kDefaultServerUrl, Settings::kDefaultProbeUrl);
}

QString versionText() {
    return QStringLiteral("Quorrin Version ") + VersionNumber();
}

} // namespace quorrin
