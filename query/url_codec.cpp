#include "query/url_codec.h"

#include "bytes/hex.h"

#include <array>

namespace quorrin {
namespace {

bool IsPlain(unsigned char b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

} // namespace

std::string URLEncode(std::string_view bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // Written through a pointer into room for the worst case, then cut to size: a cipher's bytes are
    // mostly escaped, and appending them one by one costs more than the cipher.
    static const auto plain = [] {
        std::array<bool, 256> table{};
        for (unsigned b = 0; b < 256; ++b)
            table[b] = IsPlain(static_cast<unsigned char>(b));
        return table;
    }();
    std::string out(bytes.size() * 3, '\0');
    char* next = out.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        next[0] = '%';
        next[1] = digits[b >> 4];
        next[2] = digits[b & 0xFu];
        if (plain[b])
            next[0] = c;
        next += plain[b] ? 1 : 3;
    }
    out.resize(static_cast<std::size_t>(next - out.data()));
    return out;
}

std::string URLDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
            ++i;
        } else if (c == '%') {
            const std::string_view digits = text.substr(i + 1, 2);
            unsigned value = 0;
            for (char d : digits) {
                const int v = HexDigitValue(d);
                if (v < 0)
                    break;
                value = value * 16 + static_cast<unsigned>(v);
            }
            out += static_cast<char>(value);
            i += 1 + digits.size();
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace quorrin
