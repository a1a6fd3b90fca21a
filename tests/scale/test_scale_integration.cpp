// The scale link over a real pseudo-terminal with quorrin-scale-sim at the far end, in real time.
#include "common/system_clock.h"
#include "scale/calibration_run.h"
#include "scale/port_discovery.h"
#include "scale/qt_serial_link.h"
#include "tests/support/scale_fake_link.h"
#include "tests/support/scale_simulator.h"

#include <QEventLoop>
#include <QSerialPort>
#include <QTemporaryFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace quorrin;
using namespace quorrin::scale;
using quorrin::test::ScaleSimulator;

namespace {

// Runs the event loop until done() holds or limitMs pass; the loop wakes on every event, no polling.
template <typename Signal, typename Sender>
bool WaitFor(Sender* sender, Signal signal, const std::function<bool()>& done, int limitMs) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(sender, signal, &loop, [&] {
        if (done())
            loop.quit();
    });
    guard.start(limitMs);
    loop.exec();
    return done();
}

class AutoHost final : public CalibrationHost {
public:
    explicit AutoHost(Clock& clock) : timer_(clock.createTimer()) { timer_->setInterval(1000); }
    void setStatus(const QString& text) override { statuses << text; }
    void showMessage(const Message& message) override { titles << message.title; }
    void showBusy() override {}
    Timer& pollTimer() override { return *timer_; }
    void showScaleError() override { ++errorPages; }
    void showSuccess() override { ++successPages; }
    QStringList statuses, titles;
    int errorPages = 0, successPages = 0;

private:
    std::unique_ptr<Timer> timer_;
};

class ScaleLinkTest : public ::testing::Test {
protected:
    SystemClock clock;
    QtSerialLink link;
    test::DirectKeeper keeper{link};

    DetectResult detect(const QStringList& devices, int limitMs = 30000) {
        PortDiscovery discovery(link, clock, keeper);
        std::optional<DetectResult> result;
        QObject::connect(&discovery, &PortDiscovery::finished, [&](const DetectResult& r) { result = r; });
        discovery.EnumPorts(devices);
        discovery.DetectPort();
        EXPECT_TRUE(WaitFor(
            &discovery, &PortDiscovery::finished, [&] { return result.has_value(); }, limitMs));
        return result.value_or(DetectResult{});
    }

    // Discovery, then a run to its end; the result of the run (nullopt when it did not end in time).
    std::optional<bool> calibrate(const QString& device, const CalibrationInput& input, AutoHost& host,
                                  int limitMs = 40000) {
        const DetectResult found = detect({device});
        EXPECT_TRUE(found.found);
        CalibrationRun run(link, clock, host, keeper);
        std::optional<bool> ok;
        QObject::connect(&run, &CalibrationRun::finished, [&](bool succeeded) { ok = succeeded; });
        run.start(input);
        WaitFor(
            &run, &CalibrationRun::finished, [&] { return ok.has_value(); }, limitMs);
        return ok;
    }
};

TEST_F(ScaleLinkTest, DetectsTheScaleAndSkipsAMissingDevice) {
    ScaleSimulator sim;
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
    // Port 99 sorts first: the missing device is tried, skipped, and the search goes on.
    const DetectResult r = detect({"/dev/ttyQUORRIN99", sim.device()});
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.SerialNum, "12345678");
    EXPECT_EQ(r.device, sim.device());
    ASSERT_EQ(r.unopened.size(), 1u);
    EXPECT_EQ(r.unopened[0].error, LinkError::NotFound);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(sim.frames(), QStringList({"B4 07 00"}));
}

TEST_F(ScaleLinkTest, MalformedSerialAndShortAnswerAreNoScale) {
    ScaleSimulator malformed({"--serial", "12345A78"});
    ScaleSimulator shortAnswer({"--serial-length", "130"});
    ASSERT_TRUE(malformed.started() && shortAnswer.started());
    const DetectResult r = detect({malformed.device(), shortAnswer.device()});
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.wrongAnswers, QStringList({malformed.device() + ": 12345A78"}));
    EXPECT_EQ(r.silent, QStringList({shortAnswer.device()}));
}

TEST_F(ScaleLinkTest, ABusyPortAndANonSerialFileAreSkippedWithTheirReasons) {
    ScaleSimulator held;
    ASSERT_TRUE(held.started());
    QSerialPort other;
    other.setPortName(held.device());
    ASSERT_TRUE(other.open(QIODevice::ReadWrite)) << other.errorString().toStdString();
    QTemporaryFile notSerial;
    ASSERT_TRUE(notSerial.open());

    const DetectResult r = detect({held.device(), notSerial.fileName()});
    EXPECT_FALSE(r.found);
    ASSERT_EQ(r.unopened.size(), 2u);
    for (const PortFailure& f : r.unopened) {
        if (f.device == held.device())
            EXPECT_EQ(f.error, LinkError::Busy) << f.reason.toStdString();
        else
            EXPECT_EQ(f.error, LinkError::NotSerial) << f.reason.toStdString();
    }
    EXPECT_TRUE(held.frames().isEmpty());
}

TEST_F(ScaleLinkTest, ASilentPortTimesOutInAboutFourSeconds) {
    ScaleSimulator sim({"--silent"});
    ASSERT_TRUE(sim.started());
    const double start = clock.seconds();
    const DetectResult r = detect({sim.device()});
    const double took = clock.seconds() - start;
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.silent, QStringList({sim.device()}));
    EXPECT_GE(took, 3.4);
    EXPECT_LE(took, 8.0); // 4.5 s at most by the rule, with slack for a loaded machine
}

TEST_F(ScaleLinkTest, GravityCalibrationSendsTheExactFrame) {
    ScaleSimulator sim;
    ASSERT_TRUE(sim.started());
    AutoHost host(clock);
    EXPECT_EQ(calibrate(sim.device(), {2, 0, 9.81f}, host), std::optional<bool>(true));
    EXPECT_EQ(sim.frames(), QStringList({"B4 07 00", "69 02 00 01 7F 34 0A F9"}));
    EXPECT_EQ(host.titles, QStringList({"Successful Calibration"}));
    EXPECT_EQ(host.successPages, 1);
}

TEST_F(ScaleLinkTest, WeightsCalibrationFollowsTheScale) {
    ScaleSimulator sim({"--statuses", "0,1,7,255"});
    ASSERT_TRUE(sim.started());
    AutoHost host(clock);
    EXPECT_EQ(calibrate(sim.device(), {1, 2000, 0.0f}, host), std::optional<bool>(true));
    const QString status = QStringLiteral("69 01 00 00 00 00 BD AB");
    EXPECT_EQ(sim.frames(), QStringList({"B4 07 00", "69 01 00 00 07 D0 EF 41", status, status, status, status}));
    EXPECT_EQ(host.titles, QStringList({"Prepare Weights", "Place Weight", "Successful Calibration"}));
    EXPECT_EQ(host.statuses.last(), texts::kSuccessful);
}

TEST_F(ScaleLinkTest, RefusedUntilTheScaleIsToldToAcceptThenRetrySucceeds) {
    ScaleSimulator sim({"--refuse", "1000"});
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(detect({sim.device()}).found);
    AutoHost host(clock);
    CalibrationRun run(link, clock, host, keeper);
    std::optional<bool> ok;
    QObject::connect(&run, &CalibrationRun::finished, [&](bool succeeded) { ok = succeeded; });
    run.start({2, 0, 9.81f});
    ASSERT_TRUE(WaitFor(
        &run, &CalibrationRun::finished, [&] { return ok.has_value(); }, 20000));
    EXPECT_FALSE(*ok);
    EXPECT_TRUE(run.ErrorWrite);
    EXPECT_EQ(sim.frames().size(), 5); // the serial request and four refused commands

    sim.startAccepting();
    ok.reset();
    ASSERT_TRUE(run.start({2, 0, 9.81f}));
    ASSERT_TRUE(WaitFor(
        &run, &CalibrationRun::finished, [&] { return ok.has_value(); }, 20000));
    EXPECT_TRUE(*ok);
    EXPECT_EQ(host.successPages, 1);
}

TEST_F(ScaleLinkTest, AHangUpInTheMiddleOfARunIsACleanFailure) {
    // Serial request, command, first status poll; the second poll finds the line gone.
    ScaleSimulator sim({"--statuses", "7", "--hangup-after", "3"});
    ASSERT_TRUE(sim.started());
    AutoHost host(clock);
    const double start = clock.seconds();
    EXPECT_EQ(calibrate(sim.device(), {1, 2000, 0.0f}, host), std::optional<bool>(false));
    EXPECT_LE(clock.seconds() - start, 20.0);
    EXPECT_EQ(host.errorPages, 1);
    EXPECT_EQ(host.successPages, 0);
    EXPECT_TRUE(sim.waitForExit(5000));
}

TEST_F(ScaleLinkTest, TheSimulatorRefusesABadCrcLogsEveryFrameAndEndsWithItsInput) {
    ScaleSimulator sim({"--no-pacing"});
    ASSERT_TRUE(sim.started());
    link.setDevice(sim.device());
    ASSERT_TRUE(link.open(nullptr));
    QByteArray replies;
    auto send = [&](const QByteArray& frame) {
        replies.clear();
        EXPECT_TRUE(link.output(frame, nullptr));
        return WaitFor(
            &link, &SerialLink::bytesArrived,
            [&] {
                replies += link.input();
                return !replies.isEmpty();
            },
            5000);
    };
    ASSERT_TRUE(send(QByteArray::fromHex("690200017F340AF8"))); // CRC off by one
    EXPECT_EQ(replies, QByteArray::fromHex("15"));
    ASSERT_TRUE(send(QByteArray::fromHex("690200017F340AF9")));
    EXPECT_EQ(replies, QByteArray::fromHex("F0"));
    link.close();
    EXPECT_EQ(sim.frames(), QStringList({"69 02 00 01 7F 34 0A F8", "69 02 00 01 7F 34 0A F9"}));
    sim.closeInput();
    EXPECT_TRUE(sim.waitForExit(5000));
}

TEST_F(ScaleLinkTest, GarbageIsNoScale) {
    ScaleSimulator sim({"--garbage"});
    ASSERT_TRUE(sim.started());
    const DetectResult r = detect({sim.device()});
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.wrongAnswers.size(), 1);
}

} // namespace
