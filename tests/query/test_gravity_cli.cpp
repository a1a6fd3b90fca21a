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
