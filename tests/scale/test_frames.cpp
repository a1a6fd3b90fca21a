#include "scale/deadline.h"
#include "scale/frames.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

namespace quorrin::scale {
namespace {

std::vector<std::uint8_t> B(std::initializer_list<int> v) {
    std::vector<std::uint8_t> out;
    for (int x : v)
        out.push_back(static_cast<std::uint8_t>(x));
    return out;
}

// The CRC exactly as the frame builder describes it, bit by bit, for comparison with the table.
std::uint16_t BitwiseCrc(const std::vector<std::uint8_t>& data, std::size_t count) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= static_cast<std::uint32_t>(data[i]) * 256u;
        for (int k = 0; k < 8; ++k) {
            crc *= 2;
            if (crc > 65535)
                crc = (crc ^ 0x1021u) & 0xFFFFu;
        }
    }
    return static_cast<std::uint16_t>(crc);
}

TEST(Crc, CheckValueOfTheNineDigits) {
    // CRC covers all bytes but the last two, so the digits go first and two placeholders after them.
    std::vector<std::uint8_t> buf = B({'1', '2', '3', '4', '5', '6', '7', '8', '9', 0, 0});
    EXPECT_EQ(CRC(buf), 0x31C3);
}

TEST(Crc, TableMatchesBitwiseDefinitionOnEveryTwoByteInputAndLongRuns) {
    std::vector<std::uint8_t> buf(4);
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            buf[0] = static_cast<std::uint8_t>(a);
            buf[1] = static_cast<std::uint8_t>(b);
            ASSERT_EQ(CRC(buf), BitwiseCrc(buf, 2)) << a << "," << b;
        }
    std::vector<std::uint8_t> longer(1000);
    for (std::size_t i = 0; i < longer.size(); ++i)
        longer[i] = static_cast<std::uint8_t>(i * 37 + 11);
    EXPECT_EQ(CRC(longer), BitwiseCrc(longer, longer.size() - 2));
}

TEST(Crc, ShortBuffersCoverNothing) {
    EXPECT_EQ(CRC({}), 0);
    EXPECT_EQ(CRC(B({0xFF})), 0);
    EXPECT_EQ(CRC(B({0xFF, 0xFF})), 0);
}

TEST(ConvertHex, PadsToEightUpperCaseDigits) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "00000000"}, {255, "000000FF"}, {5000, "00001388"}, {98100, "00017F34"},
        {-1, "FFFFFFFF"}, {0x7FFFFFFF, "7FFFFFFF"}, {0xABCDEF, "00ABCDEF"}};
    for (auto [value, text] : cases)
        EXPECT_EQ(ConvertHex(value), text) << value;
}

struct FrameCase {
    const char* name;
    CaliBlock block;
    CommandFrame frame;
};

TEST(Frames, KnownCommandFrames) {
    const FrameCase cases[] = {
        {"gravity 9.81", GravityBlock(9.81f), {0x69, 0x02, 0x00, 0x01, 0x7F, 0x34, 0x0A, 0xF9}},
        {"weights 2000 g", WeightsBlock(2000), {0x69, 0x01, 0x00, 0x00, 0x07, 0xD0, 0xEF, 0x41}},
        {"status request", StatusRequestBlock(), {0x69, 0x01, 0x00, 0x00, 0x00, 0x00, 0xBD, 0xAB}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildFrame(c.block), c.frame) << c.name;
}

TEST(Frames, GravityBoundsAndTies) {
    EXPECT_EQ(GravityToUnits(9.7f), 97000u);
    EXPECT_EQ(GravityToUnits(9.91f), 99100u);
    EXPECT_EQ(GravityToUnits(9.78125f), 97812u); // 97812.5: ties go to the even neighbour
    EXPECT_EQ(GravityToUnits(9.78130f), 97813u);
    const CaliBlock low = GravityBlock(9.7f);
    EXPECT_EQ(std::vector<std::uint8_t>(low.begin() + 2, low.end()), B({0x00, 0x01, 0x7A, 0xE8}));
    const CaliBlock high = GravityBlock(9.91f);
    EXPECT_EQ(std::vector<std::uint8_t>(high.begin() + 2, high.end()), B({0x00, 0x01, 0x83, 0x1C}));
}

TEST(Frames, ValueIsBigEndianAndMatchesConvertHexPairs) {
    for (std::int16_t grams : {std::int16_t{1}, std::int16_t{1250}, std::int16_t{10000}, std::int16_t{32767}}) {
        const CaliBlock block = WeightsBlock(grams);
        const std::string hex = ConvertHex(grams);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(block[static_cast<std::size_t>(2 + i)],
                      std::stoi(hex.substr(static_cast<std::size_t>(2 * i), 2), nullptr, 16));
    }
}

// Exact reference: a float is m * 2^e with an integer m below 2^24. Then value*10000 = m*10000 / 2^-e,
// rounded to nearest with ties to even by integer arithmetic alone.
std::uint32_t ExactUnits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    std::uint64_t m = bits & 0x7FFFFF;
    int e;
    if (biased == 0) {
        e = -149;
    } else {
        m |= 0x800000;
        e = biased - 150;
    }
    const std::uint64_t num = static_cast<std::uint64_t>(m) * 10000u;
    if (e >= 0)
        return static_cast<std::uint32_t>(num << e);
    const int shift = -e; // m * 10000 < 2^38, so 64 bits hold every step; the range tested has shift 20
    if (shift >= 63)
        return 0;
    const std::uint64_t q = num >> shift;
    const std::uint64_t r = num - (q << shift);
    const std::uint64_t half = static_cast<std::uint64_t>(1) << (shift - 1);
    std::uint64_t result = q;
    if (r > half || (r == half && (q & 1)))
        ++result;
    return static_cast<std::uint32_t>(result);
}

TEST(Frames, GravityConversionIsExactOverTheWholeAcceptedRange) {
    const float first = 9.7f;
    const float last = 9.91f;
    long count = 0;
    for (float f = first; f <= last; f = std::nextafter(f, 100.0f)) {
        ASSERT_EQ(GravityToUnits(f), ExactUnits(f)) << f;
        ++count;
    }
    // One float every 2^-20 between 8 and 16: about 0.21 * 2^20 of them.
    EXPECT_GT(count, 220'000);
    EXPECT_LT(count, 221'000);
    // The reference itself on the documented vectors.
    EXPECT_EQ(ExactUnits(9.78125f), 97812u);
    EXPECT_EQ(ExactUnits(9.81f), 98100u);
}

TEST(Replies, SerialNumberFromBytesThreeToSix) {
    std::vector<std::uint8_t> reply(131, 0xEE);
    reply[3] = 0x12;
    reply[4] = 0x34;
    reply[5] = 0x56;
    reply[6] = 0x78;
    EXPECT_EQ(SerialFromReply(reply), "12345678");
    EXPECT_TRUE(CheckSerial(SerialFromReply(reply)));
    reply[5] = 0x5A;
    EXPECT_EQ(SerialFromReply(reply), "12345A78");
    EXPECT_FALSE(CheckSerial(SerialFromReply(reply)));
    EXPECT_EQ(SerialFromReply(B({1, 2, 3, 0x45})), "45");
    EXPECT_EQ(SerialFromReply({}), "");
}

TEST(Replies, CheckSerialTable) {
    const std::pair<const char*, bool> cases[] = {
        {"12345678", true},  {"00000000", true},  {"99999999", true},  {"", false},
        {"1234567", false},  {"123456789", false}, {"1234567A", false}, {"-1234567", false},
        {"1234 567", false}, {"1234.567", false},  {"12345a78", false}, {"１2345678", false}};
    for (auto [serial, ok] : cases)
        EXPECT_EQ(CheckSerial(serial), ok) << serial;
}

TEST(Replies, AcceptanceByte) {
    EXPECT_TRUE(ReplyAccepted(B({0xF0})));
    EXPECT_TRUE(ReplyAccepted(B({0xF0, 0x15, 0x00})));
    EXPECT_FALSE(ReplyAccepted(B({0x15, 0xF0})));
    EXPECT_FALSE(ReplyAccepted({}));
}

TEST(Replies, StatusTable) {
    const std::pair<std::vector<std::uint8_t>, int> cases[] = {
        {{}, 6},
        {B({0x69}), 6},
        {B({0x69, 0x00}), 0},
        {B({0x69, 0x01}), 1},
        {B({0x69, 0xFF, 0x12}), 255},
        {B({0x69, 0x07}), 7},
        {B({0xF0, 0x01}), 0},
        {B({0xF0}), 0},
        {B({0x00, 0xFF}), 0},
    };
    for (const auto& [reply, status] : cases)
        EXPECT_EQ(StatusFromReply(reply), status) << HexSpaced(reply);
}

TEST(Deadline, WholeSecondsTiesToEvenAndStrictlyAfter) {
    EXPECT_EQ(DeadlineSeconds(10.4, 2), 12.0);
    EXPECT_EQ(DeadlineSeconds(10.5, 2), 12.0); // 12.5 -> 12
    EXPECT_EQ(DeadlineSeconds(11.5, 2), 14.0); // 13.5 -> 14
    EXPECT_EQ(DeadlineSeconds(10.6, 4), 15.0);
    EXPECT_FALSE(PastDeadline(12.0, 12.0));
    EXPECT_TRUE(PastDeadline(12.001, 12.0));
    EXPECT_EQ(MillisecondsUntilPast(10.6, 12.0), 1401);
    EXPECT_EQ(MillisecondsUntilPast(13.0, 12.0), 1);
}

} // namespace
} // namespace quorrin::scale
