// The scale session on the fake link: one road from discovery to a finished run, the record it gives of a
// run (start, each frame with its meaning, the end), and the one-thing-on-the-line rule between search and run.
#include "session/scale_session.h"
#include "tests/support/scale_fake_scale.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace quorrin;
using namespace quorrin::session;
using quorrin::scale::FrameRecord;
using quorrin::scale::ReplyMeaning;
using quorrin::test::FakeClock;
using quorrin::test::FakeSerialLink;

namespace {

// The calibrate page as a run sees it: OK is pressed at once.
class PressOk final : public scale::CalibrationHost {
public:
    explicit PressOk(FakeClock& clock) : timer_(clock.createTimer()) { timer_->setInterval(1000); }
    void setStatus(const QString&) override {}
    void showMessage(const Message& m) override {
        titles << m.title;
        if (whileOpen)
            whileOpen();
    }
    void showBusy() override {}
    Timer& pollTimer() override { return *timer_; }
    void showScaleError() override { ++errorPages; }
    void showSuccess() override { ++successPages; }

    QStringList titles;
    std::function<void()> whileOpen;
    int errorPages = 0, successPages = 0;

private:
    std::unique_ptr<Timer> timer_;
};

class SessionTest : public ::testing::Test {
protected:
    FakeClock clock;
    PressOk host{clock}; // outlives the session, as a run's host must
    std::vector<RunStart> starts;
    std::vector<FrameRecord> frames;
    std::vector<RunEnd> ends;
    std::optional<scale::DetectResult> detected;
    FakeSerialLink* link = nullptr;
    std::unique_ptr<ScaleSession> session; // last: going, it records a run still active as abandoned

    void SetUp() override {
        auto fake = std::make_unique<FakeSerialLink>(clock);
        link = fake.get();
        session = std::make_unique<ScaleSession>(clock, QStringLiteral("quorrin-test"), std::move(fake));
        QObject::connect(session.get(), &ScaleSession::runStarted, [this](const RunStart& s) { starts.push_back(s); });
        QObject::connect(session.get(), &ScaleSession::frameExchanged,
                         [this](const FrameRecord& f) { frames.push_back(f); });
        QObject::connect(session.get(), &ScaleSession::runEnded, [this](const RunEnd& e) { ends.push_back(e); });
        QObject::connect(session.get(), &ScaleSession::detected,
                         [this](const scale::DetectResult& r) { detected = r; });
    }

    void attachScale(sim::Scenario scenario) {
        link->addDevice("/dev/ttyUSB0", test::ScaleResponder(std::make_shared<sim::ScaleModel>(std::move(scenario))));
    }
    void find() {
        session->setCandidates({"/dev/ttyUSB0"});
        ASSERT_TRUE(session->detect());
        ASSERT_TRUE(clock.advanceUntil([&] { return detected.has_value(); }, 10000));
        ASSERT_TRUE(detected->found);
    }
    bool runToEnd() {
        return clock.advanceUntil([&] { return !ends.empty(); }, 120000);
    }
};

TEST_F(SessionTest, AWeightsRunIsRecordedFromStartThroughEveryFrameToItsEnd) {
    attachScale({{0x12, 0x34, 0x56, 0x78}, 131, 1, {0, 7, 1, 255}});
    find();
    EXPECT_TRUE(link->isOpen()); // kept open for the run
    EXPECT_EQ(session->device(), "/dev/ttyUSB0");
    EXPECT_EQ(session->serialNumber(), "12345678");

    ASSERT_TRUE(session->startRun(host, {{1, 2000, 0.0f}, QStringLiteral("Switzerland"), {}, {}}));
    ASSERT_TRUE(runToEnd());

    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, "quorrin-test");
    EXPECT_EQ(starts[0].device, "/dev/ttyUSB0");
    EXPECT_EQ(starts[0].serialNumber, "12345678");
    EXPECT_EQ(starts[0].modelRow, "Switzerland");
    EXPECT_EQ(starts[0].method, 1);
    EXPECT_EQ(starts[0].weight, 2000);
    EXPECT_TRUE(starts[0].country.isEmpty());

    // Refused once, accepted, then the statuses 0, 7, 1, 255.
    const QByteArray command = QByteArray::fromHex("69010000 07D0EF41");
    const QByteArray status = QByteArray::fromHex("690100000000BDAB");
    struct Expected {
        QByteArray sent;
        ReplyMeaning meaning;
        int status;
    };
    const std::vector<Expected> expected = {{command, ReplyMeaning::Refused, -1},
                                            {command, ReplyMeaning::Accepted, -1},
                                            {status, ReplyMeaning::Status, 0},
                                            {status, ReplyMeaning::Status, 7},
                                            {status, ReplyMeaning::Status, 1},
                                            {status, ReplyMeaning::Status, 255}};
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].sent, expected[i].sent) << i;
        EXPECT_EQ(frames[i].meaning, expected[i].meaning) << i;
        EXPECT_EQ(frames[i].status, expected[i].status) << i;
        EXPECT_TRUE(frames[i].sentAtUtc.isValid()) << i;
        if (i > 0) {
            EXPECT_GE(frames[i].sentAt, frames[i - 1].sentAt) << i;
        }
    }
    // The frame times are those of the writes.
    EXPECT_DOUBLE_EQ(frames.back().sentAt, static_cast<double>(link->writes().back().atMs) / 1000.0);

    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].outcome, RunOutcome::Succeeded);
    EXPECT_TRUE(ends[0].cause.isEmpty());
    EXPECT_EQ(host.successPages, 1);
}

TEST_F(SessionTest, AGravityRunRecordsItsPlaceAndAFailureRecordsTheCauseShown) {
    attachScale({{0x12, 0x34, 0x56, 0x78}, 131, 1000, {255}}); // refuses every command
    find();
    ASSERT_TRUE(session->startRun(host, {{2, 0, 9.81f}, QStringLiteral("USA"), QStringLiteral("Germany"),
                                         QStringLiteral("Berlin")}));
    ASSERT_TRUE(runToEnd());
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].method, 2);
    EXPECT_FLOAT_EQ(starts[0].gravity, 9.81f);
    EXPECT_EQ(starts[0].country, "Germany");
    EXPECT_EQ(starts[0].location, "Berlin");
    ASSERT_EQ(frames.size(), 4u);
    for (const FrameRecord& f : frames)
        EXPECT_EQ(f.meaning, ReplyMeaning::Refused);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].outcome, RunOutcome::Failed);
    EXPECT_EQ(ends[0].cause, "the scale refused the calibration command");
    EXPECT_EQ(session->lastFailure(), ends[0].cause);
    EXPECT_TRUE(session->ErrorWrite());
    EXPECT_EQ(host.errorPages, 1);
}

TEST_F(SessionTest, SilenceIsNoAnswerAndACancelledRunIsAbandonedAndStaysQuiet) {
    attachScale({{0x12, 0x34, 0x56, 0x78}, 131, 0, {7}});
    find();
    ASSERT_TRUE(session->startRun(host, {{1, 2000, 0.0f}, QStringLiteral("USA"), {}, {}}));
    clock.advance(4000); // accepted, then busy polls
    ASSERT_TRUE(session->runActive());
    const auto written = link->writes().size();
    session->closePort(QStringLiteral("the calibrate page was closed"));
    EXPECT_FALSE(session->runActive());
    EXPECT_FALSE(link->isOpen());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].outcome, RunOutcome::Abandoned);
    EXPECT_EQ(ends[0].cause, "the calibrate page was closed");
    clock.advance(30000);
    EXPECT_EQ(link->writes().size(), written); // nothing more went out
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(session->ErrorWrite());

    // No answer at all: each attempt is recorded as such.
    frames.clear();
    ends.clear();
    link->addDevice("/dev/ttyUSB0"); // nothing attached any more
    ASSERT_TRUE(session->startRun(host, {{2, 0, 9.81f}, QStringLiteral("USA"), {}, {}}));
    ASSERT_TRUE(runToEnd());
    ASSERT_EQ(frames.size(), 4u);
    for (const FrameRecord& f : frames)
        EXPECT_EQ(f.meaning, ReplyMeaning::NoAnswer);
    EXPECT_EQ(ends[0].outcome, RunOutcome::Failed);
    EXPECT_EQ(ends[0].cause, "no answer from the scale");
}

TEST_F(SessionTest, ASearchAndARunNeverShareTheLine) {
    attachScale({{0x12, 0x34, 0x56, 0x78}, 131, 0, {7}});
    session->setCandidates({"/dev/ttyUSB0"});
    ASSERT_TRUE(session->detect());
    EXPECT_FALSE(session->startRun(host, {{2, 0, 9.81f}, QStringLiteral("USA"), {}, {}}));
    EXPECT_TRUE(starts.empty()); // a run that never started is not recorded
    EXPECT_FALSE(session->detect());
    ASSERT_TRUE(clock.advanceUntil([&] { return detected.has_value(); }, 10000));

    ASSERT_TRUE(session->startRun(host, {{1, 2000, 0.0f}, QStringLiteral("USA"), {}, {}}));
    clock.advance(3000);
    ASSERT_TRUE(session->runActive());
    EXPECT_FALSE(session->detect());
    EXPECT_FALSE(session->startRun(host, {{1, 2000, 0.0f}, QStringLiteral("USA"), {}, {}}));
    EXPECT_EQ(starts.size(), 1u);
}

TEST_F(SessionTest, CloseAbandonsTheRunAndClosesTheLink) {
    attachScale({{0x12, 0x34, 0x56, 0x78}, 131, 0, {0}});
    find();
    int closed = 0;
    QObject::connect(session.get(), &ScaleSession::closed, [&] { ++closed; });
    host.whileOpen = [&] { session->close(); }; // Yes on the quit page while "Prepare Weights" is open
    ASSERT_TRUE(session->startRun(host, {{1, 2000, 0.0f}, QStringLiteral("USA"), {}, {}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(link->isOpen());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].outcome, RunOutcome::Abandoned);
    const auto written = link->writes().size();
    clock.advance(30000);
    EXPECT_EQ(link->writes().size(), written);
    EXPECT_EQ(host.titles, QStringList({"Prepare Weights"}));
}

} // namespace
