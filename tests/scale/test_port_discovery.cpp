// Port discovery on the fake link and the fake clock.
#include "scale/exchange.h"
#include "scale/port_discovery.h"
#include "tests/support/scale_fake_scale.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorrin;
using namespace quorrin::scale;
using quorrin::test::FakeClock;
using quorrin::test::FakeSerialLink;

namespace {

class DiscoveryTest : public ::testing::Test {
protected:
    FakeClock clock;
    FakeSerialLink link{clock};
    test::DirectKeeper keeper{link};
    PortDiscovery discovery{link, clock, keeper};
    std::optional<DetectResult> result;
    std::int64_t finishedAtMs = -1;
    QStringList progress;

    void SetUp() override {
        QObject::connect(&discovery, &PortDiscovery::finished, [this](const DetectResult& r) {
            result = r;
            finishedAtMs = clock.nowMs();
        });
        QObject::connect(&discovery, &PortDiscovery::trying,
                         [this](const QString& d, int k, int n) { progress << TryingText(d, k, n); });
    }

    void addScale(const QString& device, std::array<std::uint8_t, 4> serial = {0x12, 0x34, 0x56, 0x78}) {
        link.addDevice(device, test::FixedResponder(test::SerialReply(serial), 70));
    }

    void detect(QStringList devices, std::int64_t limitMs = 200000) {
        discovery.EnumPorts(devices);
        ASSERT_TRUE(discovery.DetectPort());
        clock.advanceUntil([this] { return result.has_value(); }, limitMs);
        ASSERT_TRUE(result.has_value()) << "discovery did not finish";
    }

    QStringList requested() const {
        QStringList out;
        for (const auto& w : link.writes())
            out << w.device;
        return out;
    }
};

TEST_F(DiscoveryTest, HighestPortFirstAndTheScaleEndsTheSearch) {
    link.addDevice("COM1");
    addScale("COM12");
    link.addDevice("COM3");
    detect({"COM1", "COM12", "COM3"});
    EXPECT_TRUE(result->found);
    EXPECT_EQ(result->SerialNum, "12345678");
    EXPECT_EQ(result->device, "COM12");
    EXPECT_EQ(requested(), QStringList({"COM12"}));
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.device(), "COM12");
    EXPECT_EQ(link.writes()[0].bytes, QByteArray::fromHex("B40700"));
    // The answer completes 70 ms after the request: discovery ends on that byte, not at a tick.
    EXPECT_EQ(finishedAtMs - link.writes()[0].atMs, 70);
}

TEST_F(DiscoveryTest, ScaleOnTheLowestOfThreeIsFoundAfterTwoTimeOuts) {
    link.addDevice("/dev/pts/9");
    link.addDevice("/dev/pts/5");
    addScale("/dev/pts/2");
    const std::int64_t start = clock.nowMs();
    detect({"/dev/pts/2", "/dev/pts/5", "/dev/pts/9"});
    EXPECT_TRUE(result->found);
    EXPECT_EQ(requested(), QStringList({"/dev/pts/9", "/dev/pts/5", "/dev/pts/2"}));
    EXPECT_EQ(result->silent, QStringList({"/dev/pts/9", "/dev/pts/5"}));
    // Each silent port costs 3.5 to 4.5 s by the whole-second deadline.
    for (int i = 1; i < 3; ++i) {
        const auto gap =
            link.writes()[static_cast<std::size_t>(i)].atMs - link.writes()[static_cast<std::size_t>(i - 1)].atMs;
        EXPECT_GE(gap, 3500);
        EXPECT_LE(gap, 4501);
    }
    EXPECT_LE(finishedAtMs - start, 2 * 4501 + 70);
    EXPECT_EQ(progress, QStringList({"Trying /dev/pts/9 (1 of 3)...", "Trying /dev/pts/5 (2 of 3)...",
                                     "Trying /dev/pts/2 (3 of 3)..."}));
}

TEST_F(DiscoveryTest, MalformedSerialIsRejectedAndTheSearchGoesOn) {
    addScale("/dev/ttyS4", {0x12, 0x34, 0x5A, 0x78});
    addScale("/dev/ttyS1");
    detect({"/dev/ttyS4", "/dev/ttyS1"});
    EXPECT_TRUE(result->found);
    EXPECT_EQ(result->device, "/dev/ttyS1");
    EXPECT_EQ(result->wrongAnswers, QStringList({"/dev/ttyS4: 12345A78"}));
}

TEST_F(DiscoveryTest, AnAnswerOneByteShortTimesOut) {
    link.addDevice("/dev/ttyS0", test::FixedResponder(test::SerialReply({0x12, 0x34, 0x56, 0x78}, 130), 70));
    detect({"/dev/ttyS0"});
    EXPECT_FALSE(result->found);
    EXPECT_EQ(result->SerialNum, "");
    EXPECT_EQ(result->silent, QStringList({"/dev/ttyS0"}));
    EXPECT_GE(finishedAtMs - link.writes()[0].atMs, 3500);
}

TEST_F(DiscoveryTest, AnswerInPiecesCompletesOnItsLastByte) {
    const QByteArray reply = test::SerialReply({0x87, 0x65, 0x43, 0x21});
    link.addDevice("/dev/ttyUSB0", [reply](const QByteArray&) {
        return std::vector<test::FakeChunk>{{reply.left(100), 30}, {reply.mid(100, 30), 500}, {reply.mid(130), 2000}};
    });
    detect({"/dev/ttyUSB0"});
    EXPECT_TRUE(result->found);
    EXPECT_EQ(result->SerialNum, "87654321");
    EXPECT_EQ(finishedAtMs - link.writes()[0].atMs, 2530);
}

TEST_F(DiscoveryTest, PortsThatDoNotOpenAreSkippedWithTheirReasons) {
    link.addFailingDevice("/dev/ttyUSB3", LinkError::PermissionDenied, "Permission denied");
    link.addFailingDevice("/dev/ttyUSB2", LinkError::Busy, "in use by another program");
    addScale("/dev/ttyUSB1");
    detect({"/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3", "/dev/ttyUSB4"});
    EXPECT_TRUE(result->found);
    EXPECT_EQ(result->device, "/dev/ttyUSB1");
    ASSERT_EQ(result->unopened.size(), 3u);
    EXPECT_EQ(result->unopened[0].device, "/dev/ttyUSB4");
    EXPECT_EQ(result->unopened[0].error, LinkError::NotFound);
    EXPECT_EQ(result->unopened[1].error, LinkError::PermissionDenied);
    EXPECT_EQ(result->unopened[2].error, LinkError::Busy);
}

TEST_F(DiscoveryTest, FailureTellsWhatStoodInTheWay) {
    link.addFailingDevice("/dev/ttyUSB0", LinkError::PermissionDenied, "Permission denied");
    link.addFailingDevice("/dev/ttyUSB1", LinkError::PermissionDenied, "Permission denied", "uucp");
    link.addDevice("/dev/ttyS0");
    detect({"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0"});
    EXPECT_FALSE(result->found);
    const QString text = DescribeFailure(*result).join('\n');
    EXPECT_TRUE(text.contains("/dev/ttyUSB1: permission denied. The port belongs to the group uucp"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("sudo usermod -aG uucp $USER")) << text.toStdString();
    EXPECT_TRUE(text.contains("/dev/ttyUSB0: permission denied")) << text.toStdString();
    EXPECT_TRUE(text.contains("dialout")) << text.toStdString();
    EXPECT_TRUE(text.contains("/dev/ttyS0: no answer")) << text.toStdString();
}

TEST_F(DiscoveryTest, NothingToTryFinishesAtOnce) {
    discovery.EnumPorts({});
    EXPECT_TRUE(discovery.DetectPort());
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(discovery.running());
    EXPECT_TRUE(result->noCandidates);
    EXPECT_FALSE(DescribeFailure(*result).isEmpty());
}

TEST_F(DiscoveryTest, ASecondDetectDuringASearchIsIgnored) {
    link.addDevice("/dev/ttyS1");
    discovery.EnumPorts({"/dev/ttyS1"});
    ASSERT_TRUE(discovery.DetectPort());
    clock.advance(1000);
    EXPECT_FALSE(discovery.DetectPort());
    clock.advance(5000);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(link.writes().size(), 1u);
}

TEST_F(DiscoveryTest, AnOpenLinkIsClosedFirstAndALostLinkSkipsThePort) {
    link.addDevice("/dev/ttyUSB1", [this](const QByteArray&) {
        link.loseLink("device unplugged");
        return std::vector<test::FakeChunk>{};
    });
    addScale("/dev/ttyUSB0");
    link.setDevice("/dev/ttyUSB0");
    ASSERT_TRUE(link.open(nullptr));
    detect({"/dev/ttyUSB0", "/dev/ttyUSB1"});
    EXPECT_TRUE(result->found);
    EXPECT_EQ(result->device, "/dev/ttyUSB0");
    ASSERT_EQ(result->unopened.size(), 1u);
    EXPECT_EQ(result->unopened[0].reason, "device unplugged");
}

} // namespace

namespace {

TEST_F(DiscoveryTest, ARefusedExchangeStartSkipsThePortAndTheSearchStillEnds) {
    addScale("/dev/ttyS2");
    addScale("/dev/ttyS1");
    // While the first candidate is being tried, something else takes the line.
    Exchange other(link, clock);
    QObject::connect(&discovery, &PortDiscovery::trying, [&](const QString& device, int, int) {
        if (device == "/dev/ttyS2") {
            ASSERT_TRUE(
                other.start(Exchange::Kind::Attempt, QByteArray::fromHex("00"), [](const ExchangeResult&) {}));
        }
    });
    detect({"/dev/ttyS2", "/dev/ttyS1"}, 1000);
    EXPECT_FALSE(result->found);
    ASSERT_EQ(result->unopened.size(), 2u);
    for (const PortFailure& f : result->unopened)
        EXPECT_EQ(f.reason, "the serial link was busy with another exchange");
    EXPECT_FALSE(link.isOpen());
    EXPECT_TRUE(link.writes().empty()); // no serial-number request went out
}

TEST_F(DiscoveryTest, AnAnswerOneByteShortIsToldAsIncompleteNotAsSilence) {
    link.addDevice("/dev/ttyS0", test::FixedResponder(test::SerialReply({0x12, 0x34, 0x56, 0x78}, 130), 70));
    link.addDevice("/dev/ttyS1");
    detect({"/dev/ttyS0", "/dev/ttyS1"});
    EXPECT_EQ(DescribeFailure(*result),
              QStringList({"/dev/ttyS1: no answer.", "/dev/ttyS0: the scale's answer was incomplete (130 bytes of 131)."}));
}

} // namespace
