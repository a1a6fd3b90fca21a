/*
 * Converts between UTF-16 and Windows-1252 one code unit at a time. ByteOf is the single map from
 * character to byte: below 0x80 and from 0xA0 to 0xFF a character is its own byte, and from 0x80
 * to 0x9F it is found by position in kHighControls. FromCp1252 reads the same table the other way,
 * so any text that ToCp1252 accepts comes back unchanged.
 */
#include "query/codepage.h"

#include <array>

namespace quorrin {
namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the undefined ones map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<unsigned char> ByteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    // A linear search over the 32 entries, where entry i stands for byte 0x80 + i.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

} // namespace

std::optional<std::string> ToCp1252(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        const auto b = ByteOf(c); // a surrogate never has a byte, so characters beyond the BMP fail too
        if (!b)
            return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

std::u16string FromCp1252(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out += (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80u] : static_cast<char16_t>(b);
    }
    return out;
}

char32_t FirstUnmappable(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (ByteOf(c))
            continue;
        // A high surrogate followed by a low one is a character beyond the BMP: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate is returned as it is.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
        return c;
    }
    return 0;
}

} // namespace quorrin
