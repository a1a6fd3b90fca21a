// The simulated scale's behaviour: framing, CRC check, refusals, statuses.
#include "scale/frames.h"
#include "sim/scale_model.h"

#include <gtest/gtest.h>

using namespace quorrin;
using sim::Event;

namespace {

std::vector<std::uint8_t> Frame(const scale::CaliBlock& block) {
    const auto f = scale::BuildFrame(block);
    return {f.begin(), f.end()};
}

std::vector<Event> Feed(sim::ScaleModel& m, const std::vector<std::uint8_t>& bytes) {
    return m.feed(bytes.data(), bytes.size());
}

} // namespace

TEST(ScaleModel, AnswersTheSerialRequestWithBcdInBytes3To6) {
    sim::ScaleModel m({});
    const auto ev = Feed(m, {0xB4, 0x07, 0x00});
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, Event::Kind::SerialRequest);
    ASSERT_EQ(ev[0].reply.size(), 131u);
    EXPECT_EQ(scale::SerialFromReply(scale::Bytes(ev[0].reply.data(), ev[0].reply.size())), "12345678");
}

TEST(ScaleModel, RefusesABadCrcAndTheFirstNCommands) {
    sim::Scenario s;
    s.refusals = 1;
    sim::ScaleModel m(s);
    auto bad = Frame(scale::GravityBlock(9.81f));
    bad[7] ^= 1;
    EXPECT_EQ(Feed(m, bad)[0].reply, std::vector<std::uint8_t>{sim::kRefusal});
    EXPECT_EQ(Feed(m, Frame(scale::GravityBlock(9.81f)))[0].reply, std::vector<std::uint8_t>{sim::kRefusal});
    EXPECT_EQ(Feed(m, Frame(scale::GravityBlock(9.81f)))[0].reply, std::vector<std::uint8_t>{scale::kAccepted});
}

TEST(ScaleModel, StatusesInTurnThenTheLastRepeats) {
    sim::Scenario s;
    s.statuses = {0, 7, 255};
    sim::ScaleModel m(s);
    Feed(m, Frame(scale::WeightsBlock(2000)));
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        const auto ev = Feed(m, Frame(scale::StatusRequestBlock()));
        ASSERT_EQ(ev[0].kind, Event::Kind::StatusRequest);
        seen.push_back(scale::StatusFromReply(scale::Bytes(ev[0].reply.data(), ev[0].reply.size())));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 7, 255, 255}));
}

TEST(ScaleModel, SplitsFramesAcrossReadsAndGivesUpJunk) {
    sim::ScaleModel m({});
    auto f = Frame(scale::StatusRequestBlock());
    EXPECT_TRUE(Feed(m, {0x01, 0x02, f[0], f[1]}).size() == 1); // the junk before the frame
    const auto ev = Feed(m, std::vector<std::uint8_t>(f.begin() + 2, f.end()));
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].frame, f);
    Feed(m, {0x69, 0x01});
    EXPECT_TRUE(m.pending());
    EXPECT_EQ(m.flush()[0].kind, Event::Kind::Junk);
}

TEST(ScaleModel, SilenceHangUpAndStartAccepting) {
    sim::Scenario s;
    s.silent = true;
    s.refusals = 5;
    s.hangupAfter = 3;
    sim::ScaleModel m(s);
    EXPECT_TRUE(Feed(m, Frame(scale::GravityBlock(9.81f)))[0].reply.empty());
    m.startAccepting();
    EXPECT_EQ(Feed(m, Frame(scale::GravityBlock(9.81f)))[0].reply, std::vector<std::uint8_t>{scale::kAccepted});
    EXPECT_FALSE(Feed(m, {0xB4, 0x07, 0x00})[0].hangup);
    EXPECT_TRUE(Feed(m, {0xB4, 0x07, 0x00})[0].hangup);
}

TEST(ScaleModel, ParsesOptions) {
    std::array<std::uint8_t, 4> serial{};
    EXPECT_TRUE(sim::ParseSerial("12345A78", &serial));
    EXPECT_EQ(serial[2], 0x5A);
    EXPECT_FALSE(sim::ParseSerial("1234567", &serial));
    EXPECT_FALSE(sim::ParseSerial("1234567G", &serial));
    std::vector<int> st;
    EXPECT_TRUE(sim::ParseStatuses("0,1,7,255", &st));
    EXPECT_EQ(st, (std::vector<int>{0, 1, 7, 255}));
    for (const char* bad : {"", "0,,1", "256", "1,x", "0,"})
        EXPECT_FALSE(sim::ParseStatuses(bad, &st)) << bad;
}
