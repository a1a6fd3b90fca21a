#include "query/url_codec.h"

#include "bytes/hex.h"

namespace quorrin {
namespace {

bool IsPlain(unsigned char b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

} // namespace

std::string URLEncode(std::string_view bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (IsPlain(b)) {
            out += c;
        } else {
            out += '%';
            out += digits[b >> 4];
            out += digits[b & 0xFu];
        }
    }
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
