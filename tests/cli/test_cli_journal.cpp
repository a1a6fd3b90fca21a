// quorrin-cli history and certificate as a user runs them, on a journal filled beforehand: the table, CSV and
// JSON of the same records, the filters, and the certificate's text and page size read back with poppler.
#include "journal/journal.h"
#include "tests/support/scale_simulator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

#include <gtest/gtest.h>

namespace quorrin::journal {
namespace {

struct Result {
    int code = -1;
    QString out, err;
};

Result Process(const QString& program, const QStringList& args, const QProcessEnvironment& env = {}) {
    QProcess p;
    p.setProcessEnvironment(env.isEmpty() ? QProcessEnvironment::systemEnvironment() : env);
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// One record of each kind, a day apart, the oldest first.
class CliJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDateTime now(QDate(2026, 12, 10), QTime(9, 0, 0), Qt::OffsetFromUTC, 3600);
        Journal journal([&now] { return now; });
        QString error;
        ASSERT_TRUE(journal.open(path, &error)) << error.toStdString();

        JournalRun weights;
        weights.program = QStringLiteral("wizard");
        weights.version = QStringLiteral("2.0");
        weights.device = QStringLiteral("/dev/ttyUSB0");
        weights.serial = QStringLiteral("12345678");
        weights.model = QStringLiteral("Germany");
        weights.method = QStringLiteral("weights");
        weights.weightGrams = 2000;
        weightsId = *journal.begin(weights, &error);
        journal.addFrame(weightsId, {now, QStringLiteral("69 01 00 00 07 D0 2C 4F"), QStringLiteral("accepted")},
                         &error);
        journal.addFrame(weightsId, {now.addSecs(1), QStringLiteral("69 01 00 00 00 00 2A 86"),
                                     QStringLiteral("status 255")},
                         &error);
        now = now.addSecs(12);
        journal.finish(weightsId, outcome::kSuccess, {}, &error);

        now = now.addDays(1);
        JournalRun gravity = weights;
        gravity.program = QStringLiteral("terminal");
        gravity.serial = QStringLiteral("87654321");
        gravity.method = QStringLiteral("gravity");
        gravity.weightGrams.reset();
        gravity.gravity = 9.8123;
        gravity.place = place::kList;
        gravity.country = QStringLiteral("Germany");
        gravity.location = QStringLiteral("Berlin");
        gravityId = *journal.begin(gravity, &error);
        journal.addFrame(gravityId, {now, QStringLiteral("69 02 00 01 7F 33 9B 1F"), QStringLiteral("accepted")},
                         &error);
        journal.finish(gravityId, outcome::kSuccess, {}, &error);

        now = now.addDays(1);
        failedId = *journal.begin(weights, &error);
        for (int i = 0; i < 4; ++i)
            journal.addFrame(failedId, {now, QStringLiteral("69 01 00 00 07 D0 2C 4F"), QStringLiteral("refused")},
                             &error);
        journal.finish(failedId, outcome::kFailed, QStringLiteral("the scale refused the command, 4 times"), &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    Result Cli(QStringList args) {
        args << QStringLiteral("--journal") << path;
        return Process(QStringLiteral(QUORRIN_CLI_PATH), args);
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("calibrations.db"));
    qint64 weightsId = 0, gravityId = 0, failedId = 0;
};

TEST_F(CliJournalTest, TableIsNewestFirstWithValuePlaceAndOutcome) {
    const Result r = Cli({"history"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("ID"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QString::number(failedId) + QLatin1Char(' ')));
    EXPECT_TRUE(lines[1].contains(QLatin1String("failed: the scale refused the command, 4 times")));
    EXPECT_TRUE(lines[2].startsWith(QString::number(gravityId) + QLatin1Char(' ')));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("9.8123 m/s²")));
    EXPECT_TRUE(lines[2].contains(QLatin1String("Berlin, Germany (from the list)")));
    EXPECT_TRUE(lines[2].contains(QLatin1String("terminal 2.0")));
    EXPECT_TRUE(lines[3].contains(QLatin1String("2026-12-10 09:00:00 +01:00")));
    EXPECT_TRUE(lines[3].contains(QLatin1String("2000 g")));
    EXPECT_TRUE(lines[3].contains(QLatin1String("success")));
    // Columns line up: the serial starts at the same place on every line.
    const qsizetype col = lines[1].indexOf(QLatin1String("12345678"));
    EXPECT_EQ(lines[2].indexOf(QLatin1String("87654321")), col);
    EXPECT_EQ(lines[0].indexOf(QLatin1String("Serial")), col);
}

TEST_F(CliJournalTest, FiltersBySerialAndSince) {
    auto ids = [&](const QStringList& args) {
        const Result r = Cli(QStringList{"history", "--format", "json"} + args);
        QList<qint64> out;
        for (const QJsonValue& v : QJsonDocument::fromJson(r.out.toUtf8()).array())
            out << v.toObject()["id"].toInteger();
        return out;
    };
    EXPECT_EQ(ids({"--serial", "12345678"}), (QList<qint64>{failedId, weightsId}));
    EXPECT_EQ(ids({"--since", "2026-12-11"}), (QList<qint64>{failedId, gravityId}));
    EXPECT_EQ(ids({"--since=2026-12-11T09:00:01+01:00", "--serial=12345678"}), (QList<qint64>{failedId}));
    EXPECT_EQ(ids({"--serial", "00000000"}), QList<qint64>{});
}

TEST_F(CliJournalTest, CsvHasEveryFieldOneRowPerRecord) {
    const Result r = Cli({"history", "--format", "csv"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList rows = r.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], QStringLiteral("id,started_utc,started_offset,ended_utc,ended_offset,program,version,device,"
                                      "serial,model,method,weight_g,gravity_ms2,place,country,location,outcome,"
                                      "cause,frames"));
    EXPECT_EQ(rows[2], QStringLiteral("%1,2026-12-11T08:00:12.000Z,+01:00,2026-12-11T08:00:12.000Z,+01:00,terminal,"
                                      "2.0,/dev/ttyUSB0,87654321,Germany,gravity,,9.8123,list,Germany,Berlin,success,"
                                      ",2026-12-11T08:00:12.000Z 69 02 00 01 7F 33 9B 1F = accepted")
                           .arg(gravityId));
    // A cause with a comma is quoted; the weights row has the weight and no gravity.
    EXPECT_TRUE(rows[1].contains(QLatin1String(",\"the scale refused the command, 4 times\",")));
    EXPECT_TRUE(rows[3].contains(QLatin1String(",weights,2000,,,")));
    EXPECT_TRUE(rows[3].endsWith(QLatin1String("accepted; 2026-12-10T08:00:01.000Z 69 01 00 00 00 00 2A 86 = status 255")));
}

TEST_F(CliJournalTest, JsonHasEveryFieldWithNullsAndFrames) {
    const Result r = Cli({"history", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray all = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(all.size(), 3);
    const QJsonObject weights = all[2].toObject();
    EXPECT_EQ(weights.keys().size(), 19);
    EXPECT_EQ(weights["id"].toInteger(), weightsId);
    EXPECT_EQ(weights["started_utc"].toString(), QStringLiteral("2026-12-10T08:00:00.000Z"));
    EXPECT_EQ(weights["ended_utc"].toString(), QStringLiteral("2026-12-10T08:00:12.000Z"));
    EXPECT_EQ(weights["started_offset"].toString(), QStringLiteral("+01:00"));
    EXPECT_EQ(weights["program"].toString(), QStringLiteral("wizard"));
    EXPECT_EQ(weights["version"].toString(), QStringLiteral("2.0"));
    EXPECT_EQ(weights["device"].toString(), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(weights["model"].toString(), QStringLiteral("Germany"));
    EXPECT_EQ(weights["weight_g"].toInt(), 2000);
    EXPECT_TRUE(weights["gravity_ms2"].isNull());
    EXPECT_TRUE(weights["place"].isNull());
    EXPECT_TRUE(weights["cause"].isNull());
    const QJsonArray frames = weights["frames"].toArray();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[1].toObject()["hex"].toString(), QStringLiteral("69 01 00 00 00 00 2A 86"));
    EXPECT_EQ(frames[1].toObject()["reply"].toString(), QStringLiteral("status 255"));
    EXPECT_EQ(frames[1].toObject()["sent_utc"].toString(), QStringLiteral("2026-12-10T08:00:01.000Z"));
    const QJsonObject gravity = all[1].toObject();
    EXPECT_DOUBLE_EQ(gravity["gravity_ms2"].toDouble(), 9.8123);
    EXPECT_TRUE(gravity["weight_g"].isNull());
    EXPECT_EQ(gravity["place"].toString(), QStringLiteral("list"));
    EXPECT_EQ(gravity["location"].toString(), QStringLiteral("Berlin"));
    EXPECT_EQ(all[0].toObject()["outcome"].toString(), QStringLiteral("failed"));
    EXPECT_EQ(all[0].toObject()["cause"].toString(), QStringLiteral("the scale refused the command, 4 times"));
}

TEST_F(CliJournalTest, BadUsageAndMissingThings) {
    struct Case {
        QStringList args;
        int code;
        const char* err;
    };
    const QList<Case> cases = {
        {{"history", "--format", "xml"}, 2, "--format must be table, csv or json"},
        {{"history", "--since", "yesterday"}, 2, "--since needs a date"},
        {{"history", "--colour", "red"}, 2, "unknown option --colour"},
        {{"certificate", "--out", "x.pdf"}, 2, "needs a record number"},
        {{"certificate", "1"}, 2, "needs a record number"},
        {{"certificate", "1", "--out", "x.pdf", "--page-size", "A5"}, 2, "--page-size must be A4 or Letter"},
        {{"certificate", "999", "--out", dir.filePath("x.pdf")}, 1, "no calibration record 999"},
        {{"certificate", "1", "--out", dir.filePath("no/such/folder/x.pdf")}, 1, "no/such/folder/x.pdf"},
    };
    for (const Case& c : cases) {
        const Result r = Cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.err))) << r.err.toStdString();
    }
    // Off, and a journal that does not exist yet (which reading does not create).
    const Result off = Process(QStringLiteral(QUORRIN_CLI_PATH), {"history", "--journal", "off"});
    EXPECT_EQ(off.code, 1);
    EXPECT_TRUE(off.err.contains(QLatin1String("the calibration journal is off")));
    const QString none = dir.filePath(QStringLiteral("none/calibrations.db"));
    const Result empty = Process(QStringLiteral(QUORRIN_CLI_PATH), {"history", "--journal", none});
    EXPECT_EQ(empty.code, 0);
    EXPECT_EQ(empty.out, QStringLiteral("No calibrations recorded.\n"));
    EXPECT_FALSE(QFile::exists(none));
}

// The journal named by QUORRIN_JOURNAL when no --journal is given.
TEST_F(CliJournalTest, TheEnvironmentNamesTheJournal) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORRIN_JOURNAL"), path);
    const Result r = Process(QStringLiteral(QUORRIN_CLI_PATH), {"history", "--format", "json"}, env);
    EXPECT_EQ(QJsonDocument::fromJson(r.out.toUtf8()).array().size(), 3) << r.err.toStdString();
}

TEST_F(CliJournalTest, CertificateCarriesSerialValueOutcomeAndFramesOnOnePage) {
    struct Case {
        qint64 id;
        QString page;
        QStringList texts;
        QString size;
    };
    const QList<Case> cases = {
        {weightsId, "A4",
         {"Calibration Record", "12345678", "Germany", "Weights", "2000 g", "success", "/dev/ttyUSB0",
          "Quorrin wizard, version 2.0", "69 01 00 00 07 D0 2C 4F", "status 255", "Technician's signature",
          "2026-12-10 09:00:00 +01:00"},
         "(A4)"},
        {gravityId, "Letter",
         {"87654321", "Gravity factor", "9.8123 m/s²", "Berlin, Germany (from the list)", "quorrin-cli (terminal)"},
         "(letter)"},
        {failedId, "a4", {"failed: the scale refused the command, 4 times", "refused"}, "(A4)"},
    };
    for (const Case& c : cases) {
        const QString pdf = dir.filePath(QStringLiteral("record-%1.pdf").arg(c.id));
        const Result r = Cli({"certificate", QString::number(c.id), "--out", pdf, "--page-size", c.page});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const Result text = Process(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
        ASSERT_EQ(text.code, 0) << "pdftotext (poppler-utils) is needed: " << text.err.toStdString();
        for (const QString& t : c.texts)
            EXPECT_TRUE(text.out.contains(t)) << t.toStdString() << " not in\n" << text.out.toStdString();
        const Result info = Process(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.out.contains(QLatin1String("Pages:           1"))) << info.out.toStdString();
        EXPECT_TRUE(info.out.contains(c.size)) << info.out.toStdString();
    }
}

// Real runs of quorrin-cli calibrate against quorrin-scale-sim: a finished one is in the journal with its frames,
// and one killed with SIGKILL mid-run is found "interrupted" by the next program that opens the journal.
TEST(CliJournalRun, ACalibrationIsRecordedAndAKilledOneIsInterrupted) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calibrations.db"));
    {
        test::ScaleSimulator sim({QStringLiteral("--statuses"), QStringLiteral("255")});
        ASSERT_TRUE(sim.started()) << sim.error().toStdString();
        const Result r = Process(QStringLiteral(QUORRIN_CLI_PATH), {"calibrate", "--weight", "2000", "--model",
                                                                    "Germany", "--yes", "--port", sim.device(),
                                                                    "--journal", path});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QLatin1String("Calibration record 1 (quorrin-cli certificate 1 --out FILE.pdf)")))
            << r.out.toStdString();
        Journal journal;
        QString error;
        ASSERT_TRUE(journal.open(path, &error));
        const auto rec = journal.record(1, &error);
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->outcome, outcome::kSuccess);
        EXPECT_EQ(rec->run.program, QStringLiteral("terminal"));
        EXPECT_EQ(rec->run.device, sim.device());
        EXPECT_EQ(rec->run.serial, QStringLiteral("12345678"));
        EXPECT_EQ(rec->run.model, QStringLiteral("Germany"));
        EXPECT_EQ(rec->run.weightGrams, 2000);
        ASSERT_EQ(rec->frames.size(), 2u);
        EXPECT_EQ(rec->frames[0].reply, QStringLiteral("accepted"));
        EXPECT_EQ(rec->frames[1].reply, QStringLiteral("status 255"));
        // The frames the simulator received are the ones recorded (after the serial-number request).
        const QStringList received = sim.frames();
        ASSERT_EQ(received.size(), 3);
        EXPECT_EQ(received[1], rec->frames[0].hex);
        EXPECT_EQ(received[2], rec->frames[1].hex);
    }

    test::ScaleSimulator sim({QStringLiteral("--statuses"), QStringLiteral("7")}); // busy for ever
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
    QProcess cli;
    cli.start(QStringLiteral(QUORRIN_CLI_PATH),
              {"calibrate", "--weight", "1500", "--yes", "--port", sim.device(), "--journal", path});
    ASSERT_TRUE(cli.waitForStarted(10000));
    // Mid-run: the scale has accepted the command and answered a poll "busy".
    QByteArray seen;
    while (!seen.contains("Waiting for information from scale.") && cli.waitForReadyRead(30000))
        seen += cli.readAllStandardOutput();
    ASSERT_TRUE(seen.contains("Waiting for information from scale.")) << seen.toStdString();
    {
        Journal journal;
        QString error;
        ASSERT_TRUE(journal.open(path, &error));
        const auto rec = journal.record(2, &error);
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->outcome, outcome::kRunning) << "its program still runs";
    }
    ::kill(static_cast<pid_t>(cli.processId()), SIGKILL);
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit);

    const Result history = Process(QStringLiteral(QUORRIN_CLI_PATH), {"history", "--journal", path, "--format", "json"});
    const QJsonArray all = QJsonDocument::fromJson(history.out.toUtf8()).array();
    ASSERT_EQ(all.size(), 2) << history.err.toStdString();
    const QJsonObject killed = all[0].toObject();
    EXPECT_EQ(killed["id"].toInteger(), 2);
    EXPECT_EQ(killed["outcome"].toString(), QStringLiteral("interrupted"));
    EXPECT_TRUE(killed["ended_utc"].isNull());
    EXPECT_GE(killed["frames"].toArray().size(), 2);
    EXPECT_EQ(killed["frames"].toArray()[1].toObject()["reply"].toString(), QStringLiteral("status 7"));
    EXPECT_EQ(all[1].toObject()["outcome"].toString(), QStringLiteral("success"));
}

} // namespace
} // namespace quorrin::journal
