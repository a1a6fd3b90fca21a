// The journal as the scale session writes it: what a weights run, a gravity run, a run failing after four
// refusals and an abandoned run leave in the file; a journal that cannot be written changes nothing of the run
// and is told once.
#include "common/rule_text.h"
#include "session/journal_recorder.h"
#include "tests/support/scale_fake_scale.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace quorrin;
using namespace quorrin::session;
using namespace quorrin::journal;
using quorrin::test::FakeClock;
using quorrin::test::FakeSerialLink;

namespace {

// The calibrate page as a run sees it: OK is pressed at once.
class PressOk final : public scale::CalibrationHost {
public:
    explicit PressOk(FakeClock& clock) : timer_(clock.createTimer()) { timer_->setInterval(1000); }
    void setStatus(const QString&) override {}
    void showMessage(const Message&) override {}
    void showBusy() override {}
    Timer& pollTimer() override { return *timer_; }
    void showScaleError() override { ++errorPages; }
    void showSuccess() override { ++successPages; }
    int errorPages = 0, successPages = 0;

private:
    std::unique_ptr<Timer> timer_;
};

class RecorderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("quorrin/calibrations.db"));
    FakeClock clock;
    PressOk host{clock};
    FakeSerialLink* link = nullptr;
    std::unique_ptr<ScaleSession> session;
    std::unique_ptr<JournalRecorder> recorder;
    QStringList problems;
    int ends = 0;

    void start(const QString& journalPath, sim::Scenario scenario, const QString& program = "quorrin") {
        auto fake = std::make_unique<FakeSerialLink>(clock);
        link = fake.get();
        link->addDevice("/dev/ttyUSB0", test::ScaleResponder(std::make_shared<sim::ScaleModel>(std::move(scenario))));
        session = std::make_unique<ScaleSession>(clock, program, std::move(fake));
        recorder = std::make_unique<JournalRecorder>(*session, journalPath);
        QObject::connect(recorder.get(), &JournalRecorder::problemAfterRun,
                         [this](const QString& text) { problems << text; });
        QObject::connect(session.get(), &ScaleSession::runEnded, [this](const RunEnd&) { ++ends; });
        bool found = false;
        QObject::connect(session.get(), &ScaleSession::detected,
                         [&found](const scale::DetectResult& r) { found = r.found; });
        session->setCandidates({"/dev/ttyUSB0"});
        ASSERT_TRUE(session->detect());
        ASSERT_TRUE(clock.advanceUntil([&] { return found; }, 10000));
    }
    void runToEnd(const RunRequest& request) {
        const int before = ends;
        ASSERT_TRUE(session->startRun(host, request));
        ASSERT_TRUE(clock.advanceUntil([&] { return ends > before; }, 120000));
    }
    // The journal as another program reads it.
    JournalRecord stored(qint64 id) {
        Journal reader;
        QString error;
        EXPECT_TRUE(reader.open(path, &error)) << error.toStdString();
        const auto r = reader.record(id, &error);
        EXPECT_TRUE(r) << error.toStdString();
        return r.value_or(JournalRecord{});
    }
    static QStringList replies(const JournalRecord& r) {
        QStringList out;
        for (const JournalFrame& f : r.frames)
            out << f.reply;
        return out;
    }
};

TEST_F(RecorderTest, AWeightsRun) {
    ASSERT_NO_FATAL_FAILURE(start(path, {{0x12, 0x34, 0x56, 0x78}, 131, 1, {0, 7, 1, 255}}));
    ASSERT_NO_FATAL_FAILURE(runToEnd({{1, 2000, 0.0f}, QStringLiteral("Switzerland"), {}, {}, {}}));
    ASSERT_TRUE(recorder->lastRun());
    const JournalRecord r = stored(recorder->lastRun()->id);
    EXPECT_GT(r.id, 0);
    EXPECT_EQ(r.run.program, QStringLiteral("wizard"));
    EXPECT_EQ(r.run.version, VersionNumber());
    EXPECT_EQ(r.run.device, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(r.run.serial, QStringLiteral("12345678"));
    EXPECT_EQ(r.run.model, QStringLiteral("Switzerland"));
    EXPECT_EQ(r.run.method, QStringLiteral("weights"));
    EXPECT_EQ(r.run.weightGrams, 2000);
    EXPECT_FALSE(r.run.gravity);
    EXPECT_EQ(r.outcome, outcome::kSuccess);
    EXPECT_TRUE(r.cause.isEmpty());
    EXPECT_TRUE(r.startedUtc.endsWith(QLatin1Char('Z')));
    EXPECT_EQ(r.startedOffset.size(), 6);
    EXPECT_GE(r.endedUtc, r.startedUtc);
    EXPECT_EQ(replies(r), (QStringList{"refused", "accepted", "status 0", "status 7", "status 1", "status 255"}));
    EXPECT_EQ(r.frames[1].hex, QStringLiteral("69 01 00 00 07 D0 EF 41"));
    EXPECT_EQ(r.frames[2].hex, QStringLiteral("69 01 00 00 00 00 BD AB"));
    for (std::size_t i = 1; i < r.frames.size(); ++i)
        EXPECT_GE(r.frames[i].sent, r.frames[i - 1].sent);
    EXPECT_TRUE(problems.isEmpty());
}

TEST_F(RecorderTest, AGravityRunFromTheTerminal) {
    ASSERT_NO_FATAL_FAILURE(start(path, {{0x12, 0x34, 0x56, 0x78}, 131, 0, {255}}, "quorrin-cli"));
    ASSERT_NO_FATAL_FAILURE(
        runToEnd({{2, 0, 9.8123f}, QStringLiteral("USA"), "Germany", "Berlin", place::kList}));
    const JournalRecord r = stored(recorder->lastRun()->id);
    EXPECT_EQ(r.run.program, QStringLiteral("terminal"));
    EXPECT_EQ(r.run.method, QStringLiteral("gravity"));
    EXPECT_FALSE(r.run.weightGrams);
    ASSERT_TRUE(r.run.gravity);
    EXPECT_DOUBLE_EQ(*r.run.gravity, 9.8123); // what the scale got: 98123 units
    EXPECT_EQ(r.run.place, place::kList);
    EXPECT_EQ(r.run.country, QStringLiteral("Germany"));
    EXPECT_EQ(r.run.location, QStringLiteral("Berlin"));
    EXPECT_EQ(replies(r), QStringList{"accepted"});
    EXPECT_TRUE(r.frames[0].hex.startsWith(QLatin1String("69 02 00 01 7F 4B"))) << r.frames[0].hex.toStdString();
    EXPECT_EQ(r.outcome, outcome::kSuccess);
}

TEST_F(RecorderTest, ARunThatFailsAfterFourRefusals) {
    ASSERT_NO_FATAL_FAILURE(start(path, {{0x12, 0x34, 0x56, 0x78}, 131, 1000, {255}}));
    ASSERT_NO_FATAL_FAILURE(runToEnd({{1, 1500, 0.0f}, QStringLiteral("USA"), {}, {}, {}}));
    EXPECT_EQ(host.errorPages, 1);
    const JournalRecord r = stored(recorder->lastRun()->id);
    EXPECT_EQ(r.outcome, outcome::kFailed);
    EXPECT_EQ(r.cause, session->lastFailure());
    EXPECT_FALSE(r.cause.isEmpty());
    EXPECT_EQ(replies(r), (QStringList{"refused", "refused", "refused", "refused"}));
    EXPECT_FALSE(r.endedUtc.isEmpty());
}

TEST_F(RecorderTest, ARunAbandonedMidway) {
    ASSERT_NO_FATAL_FAILURE(start(path, {{0x12, 0x34, 0x56, 0x78}, 131, 0, {7}}));
    ASSERT_TRUE(session->startRun(host, {{1, 1500, 0.0f}, QStringLiteral("USA"), {}, {}, {}}));
    ASSERT_TRUE(clock.advanceUntil([&] { return recorder->lastRun()->frames.size() >= 3; }, 60000));
    const qint64 id = recorder->lastRun()->id;
    EXPECT_EQ(stored(id).outcome, outcome::kRunning); // written at the start, before the end is known
    session->cancelRun(QStringLiteral("the calibrate page was closed"));
    const JournalRecord r = stored(id);
    EXPECT_EQ(r.outcome, outcome::kAbandoned);
    EXPECT_EQ(r.cause, QStringLiteral("the calibrate page was closed"));
    EXPECT_GE(r.frames.size(), 3u);
}

// The journal's folder is a file: nothing can be recorded. The run goes on exactly as without a journal, the
// problem is told once after the first run and never again, and the last run is still known for a certificate.
TEST_F(RecorderTest, AJournalThatCannotBeOpenedNeverStopsARunAndIsToldOnce) {
    QFile blocker(dir.filePath(QStringLiteral("quorrin")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_NO_FATAL_FAILURE(start(path, {{0x12, 0x34, 0x56, 0x78}, 131, 0, {255}}));
    ASSERT_NO_FATAL_FAILURE(runToEnd({{1, 1500, 0.0f}, QStringLiteral("USA"), {}, {}, {}}));
    EXPECT_EQ(host.successPages, 1);
    EXPECT_EQ(host.errorPages, 0);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(QLatin1String("This calibration could not be recorded in the calibration "
                                                     "journal (") +
                                       path))
        << problems[0].toStdString();
    ASSERT_TRUE(recorder->lastRun());
    EXPECT_EQ(recorder->lastRun()->id, 0);
    EXPECT_EQ(recorder->lastRun()->outcome, outcome::kSuccess);
    EXPECT_EQ(recorder->lastRun()->frames.size(), 2u);

    ASSERT_NO_FATAL_FAILURE(runToEnd({{1, 1500, 0.0f}, QStringLiteral("USA"), {}, {}, {}}));
    EXPECT_EQ(host.successPages, 2);
    EXPECT_EQ(problems.size(), 1);
}

TEST_F(RecorderTest, OffRecordsNothing) {
    ASSERT_NO_FATAL_FAILURE(start(QStringLiteral("off"), {{0x12, 0x34, 0x56, 0x78}, 131, 0, {255}}));
    ASSERT_NO_FATAL_FAILURE(runToEnd({{1, 1500, 0.0f}, QStringLiteral("USA"), {}, {}, {}}));
    EXPECT_EQ(host.successPages, 1);
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("off")));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(recorder->lastRun()->id, 0);
}

} // namespace
