#pragma once
// The bytes that pass over the cable to the scale: command frames with their CRC, the serial-number
// request, and the readings of the three kinds of reply. Plain C++, no Qt, no I/O.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace quorrin::scale {

using Bytes = std::span<const std::uint8_t>;
using CaliBlock = std::array<std::uint8_t, 6>; // bytes 0 to 5 of a command frame
using CommandFrame = std::array<std::uint8_t, 8>;

inline constexpr std::uint8_t kCommandByte = 0x69;
inline constexpr std::uint8_t kMethodWeights = 0x01;
inline constexpr std::uint8_t kMethodGravity = 0x02;
inline constexpr std::uint8_t kAccepted = 0xF0;
inline constexpr std::array<std::uint8_t, 3> kSerialRequest = {0xB4, 0x07, 0x00};
inline constexpr std::size_t kSerialReplyLength = 131; // what the reading side waits for
inline constexpr int kStatusPreparing = 0;
inline constexpr int kStatusReady = 1;
inline constexpr int kStatusFinished = 255;
inline constexpr int kStatusIncomplete = 6; // made up when a status reply is empty or cut short

// CRC-16/XMODEM (polynomial 0x1021, initial 0, no reflection, no final XOR) of every byte of sendBuff
// but the last two, which are where the caller puts the result. Fewer than two bytes: 0.
std::uint16_t CRC(Bytes sendBuff);

// Upper-case hexadecimal, padded with "0" to eight characters: 255 gives "000000FF".
std::string ConvertHex(std::int32_t value);

// Gravity in m/s2 to units of 0.0001 m/s2: the float times 10000 taken exactly, rounded to nearest,
// ties to even. Only meaningful for values whose result fits 32 bits (the accepted range does).
std::uint32_t GravityToUnits(float gravity);

CaliBlock MakeBlock(std::uint8_t method, std::uint32_t value);
CaliBlock WeightsBlock(std::int16_t grams); // the weight widened to 32 bits, as the scale expects
CaliBlock GravityBlock(float gravity);
CaliBlock StatusRequestBlock();             // the weights command with value 0

// Bytes 0 to 5 from the block, the CRC high byte, the CRC low byte.
CommandFrame BuildFrame(const CaliBlock& block);

// The serial-number text of a reply: every byte as two upper-case hex digits, then the eight characters
// from character 7 on (bytes 3 to 6). A reply shorter than seven bytes gives what is there.
std::string SerialFromReply(Bytes reply);

// Eight characters, each "0" to "9".
bool CheckSerial(const std::string& serial);

// A reply to a calibration command: accepted when its first byte is 0xF0.
bool ReplyAccepted(Bytes reply);

// A reply to a status request: empty gives 6; first byte 0x69 gives the second byte, or 6 when there is
// none yet; any other first byte gives 0.
int StatusFromReply(Bytes reply);

// "69 01 00 00" style text, for logs and messages.
std::string HexSpaced(Bytes bytes);

} // namespace quorrin::scale
