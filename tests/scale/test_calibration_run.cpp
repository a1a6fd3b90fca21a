// The calibration run on the fake link and the fake clock: attempts, time limits, texts, prompts, polls.
#include "scale/calibration_run.h"
#include "scale/exchange.h"
#include "tests/support/scale_fake_scale.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace quorrin;
using namespace quorrin::scale;
using quorrin::test::FakeClock;
using quorrin::test::FakeSerialLink;

namespace {

const QByteArray kStatusFrame = QByteArray::fromHex("690100000000BDAB");

// The calibrate page as the run sees it; records everything and presses OK at once.
class RecordingHost final : public CalibrationHost {
public:
    explicit RecordingHost(FakeClock& clock) : clock_(clock), timer_(clock.createTimer()) { timer_->setInterval(1000); }

    void setStatus(const QString& text) override {
        status = text;
        events << QStringLiteral("status:") + text;
    }
    void showMessage(const Message& message) override {
        messages.push_back(message);
        messageAtMs.push_back(clock_.nowMs());
        events << QStringLiteral("message:") + message.title;
        if (whileOpen)
            whileOpen(message);
    }
    void showBusy() override { ++busy; }
    Timer& pollTimer() override { return *timer_; }
    void showScaleError() override {
        ++errorPages;
        events << QStringLiteral("error page");
    }
    void showSuccess() override {
        ++successPages;
        events << QStringLiteral("success page");
    }

    QString status;
    QStringList events;
    std::vector<Message> messages;
    std::vector<std::int64_t> messageAtMs;
    std::function<void(const Message&)> whileOpen;
    int busy = 0, errorPages = 0, successPages = 0;

private:
    FakeClock& clock_;
    std::unique_ptr<Timer> timer_;
};

class RunTest : public ::testing::Test {
protected:
    FakeClock clock;
    FakeSerialLink link{clock};
    RecordingHost host{clock};
    test::DirectKeeper keeper{link};
    std::unique_ptr<CalibrationRun> run = std::make_unique<CalibrationRun>(link, clock, host, keeper);
    std::shared_ptr<sim::ScaleModel> scale;
    int finishedCount = 0;
    bool succeeded = false;

    void SetUp() override { connectRun(); }
    void connectRun() {
        QObject::connect(run.get(), &CalibrationRun::finished, [this](bool ok) {
            ++finishedCount;
            succeeded = ok;
        });
    }

    void useScale(sim::Scenario scenario, int replyDelayMs = 5) {
        scale = std::make_shared<sim::ScaleModel>(std::move(scenario));
        link.addDevice("/dev/ttyUSB0", test::ScaleResponder(scale, replyDelayMs));
        link.setDevice("/dev/ttyUSB0");
    }
    void useResponder(test::FakeResponder responder) {
        link.addDevice("/dev/ttyUSB0", std::move(responder));
        link.setDevice("/dev/ttyUSB0");
    }
    bool runToEnd(std::int64_t limitMs = 120000) {
        return clock.advanceUntil([this] { return finishedCount > 0; }, limitMs);
    }
    std::vector<std::int64_t> writeTimes(const QByteArray& frame) const {
        std::vector<std::int64_t> t;
        for (const auto& w : link.writes())
            if (w.bytes == frame)
                t.push_back(w.atMs);
        return t;
    }
};

TEST(GetCaliData, BuildsTheBlockFromTheWizardState) {
    FakeClock clock;
    FakeSerialLink link(clock);
    RecordingHost host(clock);
    test::DirectKeeper keeper(link);
    CalibrationRun run(link, clock, host, keeper);
    run.GetCaliData({1, 2000, 0.0f});
    EXPECT_EQ(BuildFrame(run.block()), BuildFrame(WeightsBlock(2000)));
    run.GetCaliData({2, 0, 9.81f});
    const auto f = BuildFrame(run.block());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(f.data()), 8).toHex(' '), "69 02 00 01 7f 34 0a f9");
}

TEST_F(RunTest, GravityIsOneAcceptedCommandThenSuccess) {
    useScale({});
    ASSERT_TRUE(run->start({2, 0, 9.81f}));
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(succeeded);
    ASSERT_EQ(link.writes().size(), 1u); // no status request ever
    EXPECT_EQ(link.writes()[0].bytes, QByteArray::fromHex("690200017F340AF9"));
    EXPECT_EQ(host.status, "\r\nCalibration Status:  Successful calibration!");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "Successful Calibration");
    EXPECT_EQ(host.messages[0].text, "You have successfully calibrated your scale using gravity factor adjustment!");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(host.events.last(), "success page");
    EXPECT_FALSE(run->ErrorWrite);
}

TEST_F(RunTest, ThreeRefusalsThenAcceptance) {
    sim::Scenario s;
    s.refusals = 3;
    useScale(s);
    run->start({2, 0, 9.7f});
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(succeeded);
    ASSERT_EQ(link.writes().size(), 4u);
    for (const auto& w : link.writes())
        EXPECT_EQ(w.bytes.left(6), QByteArray::fromHex("690200017AE8")); // 9.7 is sent as 97000 every time
}

TEST_F(RunTest, ASilentScaleGetsFourAttemptsOfAboutTwoSeconds) {
    useResponder({});
    host.setStatus("before");
    const std::int64_t start = clock.nowMs();
    run->start({1, 2000, 0.0f});
    ASSERT_TRUE(runToEnd());
    EXPECT_FALSE(succeeded);
    ASSERT_EQ(link.writes().size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        const auto gap = link.writes()[i].atMs - link.writes()[i - 1].atMs;
        EXPECT_GE(gap, 1500);
        EXPECT_LE(gap, 2501);
    }
    EXPECT_GE(clock.nowMs() - start, 4 * 1500);
    EXPECT_EQ(host.errorPages, 1);
    EXPECT_TRUE(run->ErrorWrite);
    EXPECT_EQ(host.status, "before"); // the status line does not change for a failure
    EXPECT_TRUE(host.messages.empty());
    clock.advance(30000);
    EXPECT_EQ(link.writes().size(), 4u); // nothing more is sent
}

TEST_F(RunTest, FourRefusalsFailTheExchange) {
    sim::Scenario s;
    s.refusals = 4;
    useScale(s);
    run->start({1, 2000, 0.0f});
    ASSERT_TRUE(runToEnd());
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(link.writes().size(), 4u);
    EXPECT_EQ(clock.nowMs() - link.writes()[0].atMs, 3 * 5 + 5); // refusals come fast; no waiting them out
}

TEST_F(RunTest, WeightsWithStatuses0_0_1_7_7_255) {
    sim::Scenario s;
    s.statuses = {0, 0, 1, 7, 7, 255};
    useScale(s);
    run->start({1, 2000, 0.0f});
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(link.writes()[0].bytes, QByteArray::fromHex("6901000007D0EF41"));
    const auto polls = writeTimes(kStatusFrame);
    ASSERT_EQ(polls.size(), 6u);

    EXPECT_EQ(host.events, QStringList({
                               "status:Calibration Status:  Scale is preparing for remote calibration.",
                               "message:Prepare Weights",
                               "status:Calibration Status:  Scale is preparing for remote calibration.",
                               "message:Prepare Weights",
                               "status:Calibration Status:  Scale is now ready to get weight of the object.",
                               "message:Place Weight",
                               "status:Calibration Status:  Calibrating scale...",
                               "status:Calibration Status: Waiting for information from scale.",
                               "status:Calibration Status: Waiting for information from scale.",
                               "status:Calibration Status:  Successful calibration!",
                               "message:Successful Calibration",
                               "success page",
                           }));
    // After each prompt the next poll comes on the fifth tick: 5 s after OK.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(polls[i + 1] - host.messageAtMs[i], 5000) << i;
    // Busy: the timer starts when the first 7 is read (5 ms after its poll), then ticks once a second.
    EXPECT_EQ(polls[4] - polls[3], 1005);
    EXPECT_EQ(polls[5] - polls[4], 1000);
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(host.messages[0].text, "Prepare objects to be used as weights. Then Click Okay when ready.");
    EXPECT_EQ(host.messages[2].text, "Place weight on scale. Then click Okay to continue.");
    EXPECT_EQ(
        host.messages[3].text,
        "You have successfully calibrated your scale using weights!\r\nYou may now remove the weights on the scale.");
    EXPECT_FALSE(host.pollTimer().isEnabled());
}

TEST_F(RunTest, StatusRepliesReadAsTheScaleMeansThem) {
    // 0x69 alone is busy (6), 0xF0 is status 0, then 255.
    int n = 0;
    useResponder([&n](const QByteArray&) {
        static const char* replies[] = {"F0", "69", "F0", "69FF"};
        const QByteArray r = QByteArray::fromHex(replies[std::min(n++, 3)]);
        return std::vector<test::FakeChunk>{{r, 5}};
    });
    run->start({1, 1500, 0.0f});
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(succeeded);
    const auto polls = writeTimes(kStatusFrame);
    ASSERT_EQ(polls.size(), 3u);
    EXPECT_EQ(polls[1] - polls[0], 1005); // busy: the next poll one tick after the reply
    EXPECT_EQ(host.events[0], "status:Calibration Status: Waiting for information from scale.");
    EXPECT_EQ(host.events[2], "message:Prepare Weights");
}

TEST_F(RunTest, SixTimeOutsInOnePollFailFromABusyTickToo) {
    int n = 0;
    useResponder([&n](const QByteArray&) {
        ++n;
        std::vector<test::FakeChunk> r;
        if (n == 1)
            r.push_back({QByteArray::fromHex("F0"), 5});
        else if (n == 2)
            r.push_back({QByteArray::fromHex("6907"), 5}); // busy: polls from ticks from now on
        return r;                                          // then silence
    });
    run->start({1, 2000, 0.0f});
    ASSERT_TRUE(runToEnd());
    EXPECT_FALSE(succeeded);
    const auto polls = writeTimes(kStatusFrame);
    ASSERT_EQ(polls.size(), 7u); // one answered, then six attempts of the failing poll
    EXPECT_GE(polls[6] - polls[1], 5 * 1500);
    EXPECT_LE(polls[6] - polls[1], 5 * 2501);
    EXPECT_EQ(host.errorPages, 1);
    EXPECT_TRUE(run->ErrorWrite);
    EXPECT_EQ(host.status, "Calibration Status: Waiting for information from scale.");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(host.pollTimer().isEnabled());
    clock.advance(30000);
    EXPECT_EQ(writeTimes(kStatusFrame).size(), 7u);
}

TEST_F(RunTest, TicksDuringAPollOrAPromptAreDropped) {
    sim::Scenario s;
    s.statuses = {7, 0, 255};
    useScale(s, 1500); // each reply takes 1.5 s: a busy-wait tick lands while the poll is on the line
    host.whileOpen = [this](const Message& m) {
        if (m.title == "Prepare Weights") {
            const auto before = link.writes().size();
            clock.advance(20000); // the box stays open for 20 s of ticks
            EXPECT_EQ(link.writes().size(), before);
            EXPECT_FALSE(run->start({2, 0, 9.81f})); // a Next press meanwhile is ignored
        }
    };
    run->start({1, 2000, 0.0f});
    EXPECT_FALSE(run->start({1, 2000, 0.0f}));
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(succeeded);
    const auto polls = writeTimes(kStatusFrame);
    ASSERT_EQ(polls.size(), 3u);
    // Busy: the timer starts at the first reply (1.5 s); its first tick polls, and the tick that lands
    // while that poll waits 1.5 s for its reply does nothing.
    EXPECT_EQ(polls[1] - polls[0], 2500);
    EXPECT_EQ(polls[2] - host.messageAtMs[0], 20000 + 5000);
    EXPECT_EQ(link.writes().size(), 4u);
}

TEST_F(RunTest, OneExchangeOnTheLinkAtATimeWhoeverStartedIt) {
    useResponder({});
    link.setDevice("/dev/ttyUSB0");
    ASSERT_TRUE(link.open(nullptr));
    Exchange other(link, clock); // a discovery's read, say
    bool otherDone = false;
    ASSERT_TRUE(other.start(Exchange::Kind::SerialRead, QByteArray::fromHex("B40700"),
                            [&](const ExchangeResult&) { otherDone = true; }));
    EXPECT_FALSE(run->start({2, 0, 9.81f}));
    EXPECT_EQ(link.writes().size(), 1u);
    clock.advanceUntil([&] { return otherDone; }, 5000);
    ASSERT_TRUE(otherDone);
    EXPECT_TRUE(run->start({2, 0, 9.81f}));
    EXPECT_FALSE(other.start(Exchange::Kind::SerialRead, QByteArray::fromHex("B40700"), {}));
    EXPECT_EQ(link.writes().size(), 2u);
}

TEST_F(RunTest, ALinkThatWillNotOpenFailsTheRun) {
    link.addFailingDevice("/dev/ttyUSB0", LinkError::Busy, "in use by another program");
    link.setDevice("/dev/ttyUSB0");
    run->start({1, 2000, 0.0f});
    EXPECT_EQ(finishedCount, 1);
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(run->ErrorWrite);
    EXPECT_EQ(host.errorPages, 1);
    EXPECT_TRUE(run->lastFailure().contains("in use"));
}

TEST_F(RunTest, ALostLinkFailsAtOnceAndRetryStartsAfresh) {
    sim::Scenario s;
    s.statuses = {7};
    useScale(s);
    run->start({1, 2000, 0.0f});
    clock.advance(3000); // between two busy polls
    link.loseLink("Input/output error");
    EXPECT_EQ(finishedCount, 1);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(host.errorPages, 1);
    EXPECT_FALSE(link.isOpen());
    // Retry: the link opens again and a new command, built from the new state, goes out.
    const auto before = link.writes().size();
    finishedCount = 0;
    ASSERT_TRUE(run->start({2, 0, 9.81f}));
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(link.writes()[before].bytes, QByteArray::fromHex("690200017F340AF9"));
    EXPECT_TRUE(run->ErrorWrite); // never cleared
}

TEST_F(RunTest, WaitsForTheRequestToLeaveBeforeTakingTheDeadline) {
    useResponder({});
    link.setHoldWrites(true);
    run->start({2, 0, 9.81f});
    clock.advance(3000); // the frame is still in the send buffer: no attempt has timed out
    EXPECT_EQ(link.writes().size(), 1u);
    link.completeWrites();
    clock.advance(1400);
    EXPECT_EQ(link.writes().size(), 1u);
    clock.advance(1200); // 1.5 to 2.5 s after the bytes left
    EXPECT_EQ(link.writes().size(), 2u);
}

TEST_F(RunTest, ThePageMayCloseWhileAPromptIsOpen) {
    sim::Scenario s;
    s.statuses = {0};
    useScale(s);
    host.whileOpen = [this](const Message&) { run.reset(); };
    run->start({1, 2000, 0.0f});
    clock.advance(1000);
    EXPECT_EQ(run, nullptr);
    clock.advance(20000);
    EXPECT_EQ(link.writes().size(), 2u); // nothing more after the page went
}

} // namespace

namespace {

TEST_F(RunTest, ARefusedExchangeStartCountsAsAFailedAttemptSoTheRunEnds) {
    sim::Scenario s;
    s.statuses = {7}; // busy: polls from ticks
    useScale(s);
    run->start({1, 2000, 0.0f});
    clock.advance(500); // accepted, the first poll answered, the timer running
    ASSERT_EQ(run->phase(), CalibrationRun::Phase::Polling);
    // Something else takes the line and keeps it (its bytes never leave).
    link.setHoldWrites(true);
    Exchange other(link, clock);
    ASSERT_TRUE(other.start(Exchange::Kind::Attempt, QByteArray::fromHex("00"), [](const ExchangeResult&) {}));
    const auto written = link.writes().size();
    clock.advance(1000); // the next tick: six refused attempts, at once
    EXPECT_EQ(finishedCount, 1);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(run->lastFailure(), "the serial link was busy with another exchange");
    EXPECT_EQ(host.errorPages, 1);
    EXPECT_FALSE(host.pollTimer().isEnabled());
    EXPECT_EQ(link.writes().size(), written); // nothing of the run went out meanwhile
}

TEST_F(RunTest, AWriteTheLineRefusesFailsTheAttemptAtOnce) {
    useResponder({});
    link.failWrites(QStringLiteral("Input/output error"));
    const std::int64_t start = clock.nowMs();
    ASSERT_TRUE(run->start({2, 0, 9.81f}));
    ASSERT_TRUE(runToEnd(1000));
    EXPECT_LT(clock.nowMs() - start, 100); // four attempts, none of them waited 2 s for an answer
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(run->lastFailure(), "could not write to the scale on /dev/ttyUSB0 (Input/output error)");
}

TEST_F(RunTest, ALostLinkDuringAPromptEndsTheRunAtOnceNamingTheDevice) {
    sim::Scenario s;
    s.statuses = {0};
    useScale(s);
    host.whileOpen = [this](const Message&) { link.loseLink("Input/output error"); };
    run->start({1, 2000, 0.0f});
    ASSERT_TRUE(runToEnd(5000));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(run->lastFailure(), "the connection to the scale on /dev/ttyUSB0 was lost (Input/output error)");
    EXPECT_EQ(host.errorPages, 1);
    ASSERT_EQ(host.messages.size(), 1u); // the prompt that was open; nothing after it
    const auto written = link.writes().size();
    clock.advance(30000);
    EXPECT_EQ(link.writes().size(), written);
}

TEST_F(RunTest, ALostLinkDuringAnExchangeNamesTheDevice) {
    useResponder([this](const QByteArray&) {
        link.loseLink("Input/output error");
        return std::vector<test::FakeChunk>{};
    });
    run->start({2, 0, 9.81f});
    ASSERT_TRUE(runToEnd(5000));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(run->lastFailure(), "the connection to the scale on /dev/ttyUSB0 was lost (Input/output error)");
    EXPECT_EQ(link.writes().size(), 1u); // no further attempt on a link that is gone
}

TEST(ExchangeLimits, ARequestThatNeverLeavesEndsAfterFiveSeconds) {
    FakeClock clock;
    FakeSerialLink link(clock);
    link.addDevice("/dev/ttyUSB0");
    link.setDevice("/dev/ttyUSB0");
    ASSERT_TRUE(link.open(nullptr));
    link.setHoldWrites(true); // a wedged adapter: the bytes sit in the send buffer
    Exchange exchange(link, clock);
    std::optional<ExchangeResult> result;
    ASSERT_TRUE(exchange.start(Exchange::Kind::SerialRead, QByteArray::fromHex("B40700"),
                               [&](const ExchangeResult& r) { result = r; }));
    EXPECT_TRUE(link.exchangeInProgress());
    clock.advance(kDrainLimitMs - 1);
    EXPECT_FALSE(result.has_value());
    clock.advance(1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, ExchangeOutcome::TimedOut);
    EXPECT_EQ(result->reason, "the request did not leave the computer");
    EXPECT_FALSE(link.exchangeInProgress()); // the token is released
}

TEST(ExchangeLimits, ATimeOutSaysHowMuchOfTheAnswerCame) {
    FakeClock clock;
    FakeSerialLink link(clock);
    link.addDevice("/dev/ttyUSB0", test::FixedResponder(test::SerialReply({0x12, 0x34, 0x56, 0x78}, 130), 70));
    link.setDevice("/dev/ttyUSB0");
    ASSERT_TRUE(link.open(nullptr));
    Exchange exchange(link, clock);
    std::optional<ExchangeResult> result;
    ASSERT_TRUE(exchange.start(Exchange::Kind::SerialRead, QByteArray::fromHex("B40700"),
                               [&](const ExchangeResult& r) { result = r; }));
    clock.advanceUntil([&] { return result.has_value(); }, 10000);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, ExchangeOutcome::TimedOut);
    EXPECT_EQ(result->received, 130);
}

} // namespace
