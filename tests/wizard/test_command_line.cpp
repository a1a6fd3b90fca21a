// The wizard's command line and environment.
#include "wizard/command_line.h"

#include <gtest/gtest.h>

namespace quorrin {
namespace {

// Builds a process environment from name/value pairs, so a test can feed QUORRIN_* variables
// without touching the real environment. Names are read as Latin-1 and values as UTF-8.
QProcessEnvironment envOf(std::initializer_list<std::pair<const char*, const char*>> vars) {
    QProcessEnvironment env;
    for (const auto& [k, v] : vars)
        env.insert(QLatin1String(k), QString::fromUtf8(v));
    return env;
}

// One argument list that parseCommandLine must refuse. `why` names the case and, with its spaces
// made underscores, the gtest instance. `errorContains` only has to appear somewhere in the error
// text, so small wording changes elsewhere in the message do not break the case.
struct RefusedCase {
    const char* why;
    QStringList args;
    const char* errorContains;
};

class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// Each case is parsed with an empty environment, so only the arguments can cause the refusal. The
// error text is streamed on failure, so a changed message shows up in the test output.
TEST_P(RefusedTest, IsRefusedWithAClearMessage) {
    Settings settings;
    const CommandLine result = parseCommandLine(GetParam().args, QProcessEnvironment(), settings);
    EXPECT_EQ(result.action, CommandLine::Action::Refuse);
    EXPECT_TRUE(result.error.contains(QLatin1String(GetParam().errorContains))) << result.error.toStdString();
}

// The cases use both the "--opt value" and the "--opt=value" spellings. The last case shows that
// parsing goes on after --help, so a later bad option is still refused rather than hidden behind
// the help text.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, RefusedTest,
    ::testing::Values(RefusedCase{"unknown", {"--colour", "red"}, "unknown option --colour"},
                      RefusedCase{"unknown with value", {"--colour=red"}, "unknown option --colour"},
                      RefusedCase{"single dash", {"-platform", "xcb"}, "unknown option -platform"},
                      RefusedCase{"positional", {"extra"}, "unexpected argument 'extra'"},
                      RefusedCase{"bare double dash", {"--"}, "--"},
                      RefusedCase{"missing value", {"--server"}, "--server needs a value"},
                      RefusedCase{"not http", {"--server", "ftp://example.com/x"}, "not an http URL"},
                      RefusedCase{"no host", {"--probe-url=http://"}, "not an http URL"},
                      RefusedCase{"empty port", {"--port="}, "--port"},
                      RefusedCase{"bad timeout", {"--http-timeout", "soon"}, "--http-timeout"},
                      RefusedCase{"zero timeout", {"--http-timeout=0"}, "--http-timeout"},
                      RefusedCase{"bad after help", {"--help", "--nope"}, "unknown option --nope"}),
    [](const auto& param_info) {
        // gtest instance names may only hold letters, digits and underscores, so each space in
        // `why` becomes an underscore, e.g. "missing value" becomes missing_value.
        std::string n = param_info.param.why;
        for (char& c : n)
            if (c == ' ')
                c = '_';
        return n;
    });

TEST(CommandLineTest, OptionsSetTheSettingsInBothSpellings) {
    Settings settings;
    const CommandLine result = parseCommandLine({"--server", "http://10.0.0.5:8471/zizarazu/phpfiles/sql-link.php",
                                                 "--probe-url=http://127.0.0.1:9", "--port", "/dev/pts/7",
                                                 "--port=/dev/ttyUSB0", "--http-timeout", "2.5"},
                                                QProcessEnvironment(), settings);
    ASSERT_EQ(result.action, CommandLine::Action::Run) << result.error.toStdString();
    EXPECT_EQ(settings.serverUrl, QStringLiteral("http://10.0.0.5:8471/zizarazu/phpfiles/sql-link.php"));
    EXPECT_EQ(settings.probeUrl, QStringLiteral("http://127.0.0.1:9"));
    EXPECT_EQ(settings.ports, QStringList({"/dev/pts/7", "/dev/ttyUSB0"}));
    EXPECT_EQ(settings.httpTimeoutMs, 2500);
}

// With no arguments and an empty environment, the settings keep their built-in values and no port
// is set.
TEST(CommandLineTest, DefaultsWithoutArgumentsOrEnvironment) {
    Settings settings;
    EXPECT_EQ(parseCommandLine({}, QProcessEnvironment(), settings).action, CommandLine::Action::Run);
    EXPECT_EQ(settings.probeUrl, QStringLiteral("http://example.com"));
    EXPECT_EQ(settings.serverUrl, Settings::kDefaultServerUrl);
    EXPECT_TRUE(settings.ports.isEmpty());
}

// Each QUORRIN_* variable sets its field, but --probe-url on the command line overrides
// QUORRIN_PROBE_URL. QUORRIN_PORTS is split on "::", so "/dev/a::/dev/b" gives two ports.
TEST(CommandLineTest, EnvironmentAppliesAndTheCommandLineWins) {
    Settings settings;
    const CommandLine result =
        parseCommandLine({"--probe-url", "http://127.0.0.1:1"},
                         envOf({{"QUORRIN_PROBE_URL", "http://probe.example"},
                                {"QUORRIN_SERVER_URL", "http://127.0.0.1:2/zizarazu/phpfiles/sql-link.php"},
                                {"QUORRIN_PORTS", "/dev/a::/dev/b"},
                                {"QUORRIN_QUERY_KEY", "OTHERKEY"}}),
                         settings);
    ASSERT_EQ(result.action, CommandLine::Action::Run);
    EXPECT_EQ(settings.probeUrl, QStringLiteral("http://127.0.0.1:1"));
    EXPECT_EQ(settings.serverUrl, QStringLiteral("http://127.0.0.1:2/zizarazu/phpfiles/sql-link.php"));
    EXPECT_EQ(settings.ports, QStringList({"/dev/a", "/dev/b"}));
    EXPECT_EQ(settings.queryKey, QByteArray("OTHERKEY"));
}

// Values from the environment go through the same URL check as arguments: "example.com" has no
// http scheme. The error names the variable, so the user can tell where the bad value came from.
TEST(CommandLineTest, MalformedEnvironmentIsRefused) {
    Settings settings;
    const CommandLine result = parseCommandLine({}, envOf({{"QUORRIN_PROBE_URL", "example.com"}}), settings);
    EXPECT_EQ(result.action, CommandLine::Action::Refuse);
    EXPECT_TRUE(result.error.contains(QLatin1String("QUORRIN_PROBE_URL")));
}

// One Settings object is reused across the calls, and only the returned action is checked. --help
// wins over --version whichever comes first. The usage text must name every option the parser
// accepts.
TEST(CommandLineTest, HelpAndVersion) {
    Settings settings;
    EXPECT_EQ(parseCommandLine({"--version"}, {}, settings).action, CommandLine::Action::ShowVersion);
    EXPECT_EQ(parseCommandLine({"-h"}, {}, settings).action, CommandLine::Action::ShowHelp);
    EXPECT_EQ(parseCommandLine({"--version", "--help"}, {}, settings).action, CommandLine::Action::ShowHelp);
    EXPECT_EQ(versionText(), QStringLiteral("Quorrin Version 2.0"));
    for (const char* option : {"--server", "--probe-url", "--port", "--http-timeout", "--journal", "--version"})
        EXPECT_TRUE(usageText().contains(QLatin1String(option))) << option;
}

// The calibration journal: a path or "off", from the command line over QUORRIN_JOURNAL over
// $XDG_DATA_HOME/quorrin/calibrations.db.
TEST(CommandLineTest, JournalSetting) {
    {
        Settings settings;
        ASSERT_EQ(parseCommandLine({}, {}, settings).action, CommandLine::Action::Run);
#ifndef _WIN32 // Windows keeps it in the local application data (scripts/windows-check.sh looks there)
        // journalPath() reads XDG_DATA_HOME when it is called, not at parse time, so setting it
        // after parsing still counts. It is unset straight away so later tests see the real
        // environment.
        qputenv("XDG_DATA_HOME", "/tmp/quorrin-data-home");
        EXPECT_EQ(settings.journalPath(), QStringLiteral("/tmp/quorrin-data-home/quorrin/calibrations.db"));
        qunsetenv("XDG_DATA_HOME");
#endif
        EXPECT_FALSE(settings.journalOff());
    }
    {
        // --journal on the command line beats QUORRIN_JOURNAL=off, just as the other options beat
        // their variables.
        Settings settings;
        ASSERT_EQ(parseCommandLine({"--journal", "/tmp/j.db"}, envOf({{"QUORRIN_JOURNAL", "off"}}), settings).action,
                  CommandLine::Action::Run);
        EXPECT_EQ(settings.journalPath(), QStringLiteral("/tmp/j.db"));
    }
    {
        Settings settings;
        ASSERT_EQ(parseCommandLine({}, envOf({{"QUORRIN_JOURNAL", "off"}}), settings).action, CommandLine::Action::Run);
        EXPECT_TRUE(settings.journalOff());
    }
    Settings settings;
    // An empty journal value is refused both as "--journal=" and as an empty QUORRIN_JOURNAL; it
    // is not taken to mean the default path.
    EXPECT_EQ(parseCommandLine({"--journal="}, {}, settings).action, CommandLine::Action::Refuse);
    EXPECT_EQ(parseCommandLine({}, envOf({{"QUORRIN_JOURNAL", ""}}), settings).action, CommandLine::Action::Refuse);
}

} // namespace
} // namespace quorrin
