// quorrin-cli gravity against a real quorrin-gravityd: what it prints and its exit codes.
#include "tests/support/query_test_servers.h"
#include "tests/support/service_process.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace quorrin {
namespace {

struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

class GravityCliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        service_ = new test::GravityServiceProcess;
        ASSERT_TRUE(service_->start()) << service_->failure().toStdString();
    }
    static void TearDownTestSuite() {
        delete service_;
        service_ = nullptr;
    }

    static CliRun Cli(QStringList args, const QString& server = {}) {
        args.prepend(QStringLiteral("gravity"));
        args << QStringLiteral("--server") << (server.isEmpty() ? service_->url() : server);
        QProcess p;
        // Beside the service the fixture runs: <build>/service/quorrin-gravityd, <build>/cli/quorrin-cli.
        QDir build = QFileInfo(test::GravityServiceProcess::programPath()).dir();
        build.cdUp();
        p.start(build.filePath(QStringLiteral("cli/quorrin-cli")), args);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    static test::GravityServiceProcess* service_;
};

test::GravityServiceProcess* GravityCliTest::service_ = nullptr;

TEST_F(GravityCliTest, ListsAndLookups) {
    const CliRun countries = Cli({QStringLiteral("countries")});
    EXPECT_EQ(countries.code, 0);
    EXPECT_TRUE(countries.out.startsWith(QStringLiteral("Algeria\nArgentina\n"))) << countries.out.toStdString();
    EXPECT_TRUE(countries.out.contains(QStringLiteral("\nCôte d'Ivoire\n")));

    const CliRun cities = Cli({QStringLiteral("locations"), QStringLiteral("switzerland")});
    EXPECT_EQ(cities.code, 0);
    EXPECT_EQ(cities.out, QStringLiteral("Basel\nBern\nGeneva\nZürich\n"));

    const CliRun lookup = Cli({QStringLiteral("lookup"), QStringLiteral("Quito")});
    EXPECT_EQ(lookup.code, 0);
    EXPECT_EQ(lookup.out, QStringLiteral("9.7715\n"));

    const CliRun missing = Cli({QStringLiteral("lookup"), QStringLiteral("Atlantis")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, QStringLiteral("0\n"));
}

TEST_F(GravityCliTest, AddThenDuplicateAndTheTypedRoadsChecks) {
    const QStringList add{QStringLiteral("add"),       QStringLiteral("--location"), QStringLiteral(" O'Fallon "),
                          QStringLiteral("--country"), QStringLiteral("Utopia"),     QStringLiteral("--value"),
                          QStringLiteral("9.7")};
    const CliRun first = Cli(add);
    EXPECT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_EQ(first.err, QString());
    EXPECT_EQ(Cli({QStringLiteral("lookup"), QStringLiteral("O'Fallon")}).out, QStringLiteral("9.7\n"));
    const CliRun again = Cli(add);
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(again.err, QStringLiteral("[Quorrin] O'Fallon is already in the gravity list for Utopia.\n"));

    const CliRun range = Cli({QStringLiteral("add"), QStringLiteral("--location=A"), QStringLiteral("--country=B"),
                              QStringLiteral("--value=9.92")});
    EXPECT_EQ(range.code, 1);
    EXPECT_EQ(range.err,
              QStringLiteral(
                  "[Invalid Gravity Value] Gravity values range only from 9.7000 to 9.9100. Please input again.\n"));
    const CliRun noCountry = Cli({QStringLiteral("add"), QStringLiteral("--location=A"), QStringLiteral("--country= "),
                                  QStringLiteral("--value=9.8")});
    EXPECT_EQ(noCountry.err, QStringLiteral("[No Country] Please enter a country.\n"));
}

TEST_F(GravityCliTest, ANamesakeMakesTheLookupAskForTheCountry) {
    const CliRun before = Cli({QStringLiteral("lookup"), QStringLiteral("Perth")});
    EXPECT_EQ(before.code, 0) << before.err.toStdString();
    const QString australian = before.out;
    EXPECT_EQ(australian, QStringLiteral("9.7947\n")); // -31.95 degrees, 31 m
    ASSERT_EQ(Cli({QStringLiteral("add"), QStringLiteral("--location=Perth"),
                   QStringLiteral("--country=United Kingdom"), QStringLiteral("--value=9.816")})
                  .code,
              0);

    const CliRun ambiguous = Cli({QStringLiteral("lookup"), QStringLiteral("perth")});
    EXPECT_EQ(ambiguous.code, 2);
    EXPECT_EQ(ambiguous.out, QString());
    EXPECT_EQ(ambiguous.err, QStringLiteral("quorrin-cli: 'perth' is in the gravity list for several countries "
                                            "(Australia, United Kingdom); say which with --country COUNTRY\n"));
    const CliRun chosen = Cli(
        {QStringLiteral("lookup"), QStringLiteral("Perth"), QStringLiteral("--country"), QStringLiteral("australia")});
    EXPECT_EQ(chosen.code, 0);
    EXPECT_EQ(chosen.out, australian);
    EXPECT_EQ(Cli({QStringLiteral("lookup"), QStringLiteral("--country=United Kingdom"), QStringLiteral("Perth")}).out,
              QStringLiteral("9.816\n"));
    const CliRun elsewhere =
        Cli({QStringLiteral("lookup"), QStringLiteral("Perth"), QStringLiteral("--country=Canada")});
    EXPECT_EQ(elsewhere.code, 1);
    EXPECT_EQ(elsewhere.err, QStringLiteral("quorrin-cli: the gravity list has no value for 'Perth' in 'Canada'\n"));
    EXPECT_EQ(Cli({QStringLiteral("lookup"), QStringLiteral("Perth"), QStringLiteral("--country")}).code, 2);
}

TEST_F(GravityCliTest, ComputeGivesNormalGravityAndRefusesWhatIsOutOfRange) {
    const struct {
        QStringList args;
        int code;
        const char* out;
        const char* err;
    } cases[] = {
        {{"--latitude", "0", "--height", "0"}, 0, "9.7803\n", ""},
        {{"--latitude=90", "--height=0"}, 0, "9.8322\n", ""},
        {{"--latitude", "-90", "--height", "-500"}, 0, "9.8337\n", ""},
        {{"--height", "-430", "--latitude", "31.5"}, 0, "9.7958\n", ""},
        {{"--latitude", "45", "--height", "1000"}, 0, "9.8031\n", ""},
        {{"--latitude", "90.5", "--height", "0"},
         2,
         "",
         "quorrin-cli: The latitude must lie from -90 to 90 degrees (north positive, south negative).\n"},
        {{"--latitude", "45", "--height", "9001"},
         2,
         "",
         "quorrin-cli: The height must lie from -500 to 9000 metres above sea level.\n"},
        {{"--latitude", "45", "--height", "-501"},
         2,
         "",
         "quorrin-cli: The height must lie from -500 to 9000 metres above sea level.\n"},
        {{"--latitude", "45N", "--height", "0"}, 2, "", "quorrin-cli: --latitude needs a number in degrees"},
        {{"--latitude", "45", "--height", "nan"}, 2, "", "quorrin-cli: --height needs a number in metres"},
        {{"--latitude", "45"}, 2, "", "compute needs --latitude DEG and --height M"},
        {{"--latitude", "45", "--height", "0", "--value", "9.8"}, 2, "", "unknown option --value"},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli(QStringList{QStringLiteral("compute")} + c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.args.join(' ').toStdString();
        if (c.code == 0)
            EXPECT_EQ(r.err, QString());
        else
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
}

TEST_F(GravityCliTest, FailuresAndUsage) {
    const CliRun down = Cli({QStringLiteral("countries")}, test::UnusedPortUrl());
    EXPECT_EQ(down.code, 1);
    EXPECT_EQ(down.out, QString());
    EXPECT_EQ(down.err, QStringLiteral("[Quorrin] Error: Connection refused\n"));

    EXPECT_EQ(Cli({QStringLiteral("locations")}).code, 2);
    EXPECT_EQ(Cli({QStringLiteral("add"), QStringLiteral("--location=A")}).code, 2);
    EXPECT_EQ(Cli({QStringLiteral("countries"), QStringLiteral("--bogus=1")}).code, 2);
    EXPECT_EQ(Cli({QStringLiteral("nonsense")}).code, 2);
}

} // namespace
} // namespace quorrin
