#include "wizard/command_line.h"

#include "common/option_reader.h"
#include "common/rule_text.h"
#include "common/settings_files.h"

#include <QCoreApplication>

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

    // Every option may be given again: the last one wins, and --port adds a device each time.
    const OptionsRead read = ReadOptions(args,
                                         {{QStringLiteral("server"), OptionSpec::Value, true},
                                          {QStringLiteral("probe-url"), OptionSpec::Value, true},
                                          {QStringLiteral("port"), OptionSpec::Value, true},
                                          {QStringLiteral("http-timeout"), OptionSpec::Value, true},
                                          {QStringLiteral("journal"), OptionSpec::Value, true},
                                          {QStringLiteral("language"), OptionSpec::Value, true},
                                          {QStringLiteral("help"), OptionSpec::Flag, true, QStringLiteral("h")},
                                          {QStringLiteral("version"), OptionSpec::Flag, true}},
                                         OptionWords::Refused);
    if (!read.ok())
        return refuse(read.error);
    for (const OptionsRead::Option& option : read.options) {
        if (option.name == QLatin1String("help") || option.name == QLatin1String("version"))
            continue;
        QString error;
        if (!settings.applyOption(option.name, option.value, &error))
            return refuse(error);
    }
    if (read.has(QStringLiteral("help")))
        result.action = CommandLine::Action::ShowHelp;
    else if (read.has(QStringLiteral("version")))
        result.action = CommandLine::Action::ShowVersion;
    return result;
}

QString usageText() {
    return QCoreApplication::translate(
               "CommandLine",
               "usage: quorrin [OPTIONS]\n"
               "Calibrates an electronic postal scale over its RS-232 cable.\n"
               "\n"
               "  --server URL        gravity list service (QUORRIN_SERVER_URL)\n"
               "                      default %1\n"
               "  --probe-url URL     address for the Internet check at start (QUORRIN_PROBE_URL)\n"
               "                      default %2\n"
               "  --port PATH         serial device to try instead of the machine's ports; repeatable\n"
               "                      (QUORRIN_PORTS, ':'-separated)\n"
               "  --http-timeout S    time limit of one exchange with the service, seconds (default 30)\n"
               "  --journal PATH      calibration journal, or 'off' (QUORRIN_JOURNAL)\n"
               "                      default %4\n"
               "  --language CODE     language of the texts: %3 (default: the system's)\n"
               "  --help, --version\n"
               "\n"
               "QUORRIN_QUERY_KEY sets the query key; it is never taken from the command line.\n"
               "\n")
               .arg(Settings::kDefaultServerUrl, Settings::kDefaultProbeUrl, QStringLiteral("en, de, fr, es"),
                    journalLocationHelp()) +
           settingsFilesHelp();
}

QString versionText() {
    return QCoreApplication::translate("CommandLine", "Quorrin Version %1").arg(VersionNumber());
}

} // namespace quorrin
