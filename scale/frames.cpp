#include "scale/frames.h"

#include <cmath>
#include <cstdio>

namespace quorrin::scale {
namespace {

constexpr std::array<std::uint16_t, 256> MakeCrcTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned crc = b << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000u) ? ((crc << 1) ^ 0x1021u) : (crc << 1);
        table[b] = static_cast<std::uint16_t>(crc & 0xFFFFu);
    }
    return table;
}

constexpr auto kCrcTable = MakeCrcTable();
constexpr char kHexDigits[] = "0123456789ABCDEF";

} // namespace

std::uint16_t CRC(Bytes sendBuff) {
    if (sendBuff.size() < 2)
        return 0;
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i + 2 < sendBuff.size(); ++i)
        crc = static_cast<std::uint16_t>((crc << 8) ^ kCrcTable[((crc >> 8) ^ sendBuff[i]) & 0xFFu]);
    return crc;
}

std::string ConvertHex(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    std::string text(8, '0');
    for (int i = 0; i < 8; ++i)
        text[static_cast<std::size_t>(7 - i)] = kHexDigits[(u >> (4 * i)) & 0xFu];
    return text;
}

std::uint32_t GravityToUnits(float gravity) {
    // A float has a 24-bit significand and 10000 needs 14 bits, so the product is exact in a double;
    // nearbyint then rounds it under the default mode, to nearest with ties to even.
    const double exact = static_cast<double>(gravity) * 10000.0;
    return static_cast<std::uint32_t>(std::nearbyint(exact));
}

CaliBlock MakeBlock(std::uint8_t method, std::uint32_t value) {
    return {kCommandByte,
            method,
            static_cast<std::uint8_t>(value >> 24),
            static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

CaliBlock WeightsBlock(std::int16_t grams) {
    return MakeBlock(kMethodWeights, static_cast<std::uint32_t>(static_cast<std::int32_t>(grams)));
}

CaliBlock GravityBlock(float gravity) { return MakeBlock(kMethodGravity, GravityToUnits(gravity)); }

CaliBlock StatusRequestBlock() { return MakeBlock(kMethodWeights, 0); }

CommandFrame BuildFrame(const CaliBlock& block) {
    CommandFrame frame{};
    for (std::size_t i = 0; i < block.size(); ++i)
        frame[i] = block[i];
    const std::uint16_t crc = CRC(frame);
    frame[6] = static_cast<std::uint8_t>(crc >> 8);
    frame[7] = static_cast<std::uint8_t>(crc & 0xFFu);
    return frame;
}

std::string SerialFromReply(Bytes reply) {
    // Only bytes 3 to 6 reach the result, so only they are written out.
    std::string serial;
    for (std::size_t i = 3; i < 7 && i < reply.size(); ++i) {
        serial += kHexDigits[reply[i] >> 4];
        serial += kHexDigits[reply[i] & 0xFu];
    }
    return serial;
}

bool CheckSerial(const std::string& serial) {
    if (serial.size() != 8)
        return false;
    for (char c : serial)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool ReplyAccepted(Bytes reply) { return !reply.empty() && reply[0] == kAccepted; }

int StatusFromReply(Bytes reply) {
    if (reply.empty())
        return kStatusIncomplete;
    if (reply[0] != kCommandByte)
        return kStatusPreparing;
    return reply.size() >= 2 ? reply[1] : kStatusIncomplete;
}

std::string HexSpaced(Bytes bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            text += ' ';
        text += kHexDigits[bytes[i] >> 4];
        text += kHexDigits[bytes[i] & 0xFu];
    }
    return text;
}

} // namespace quorrin::scale
