#include "service/log_line.h"

namespace quorrin::service {

std::string OneLine(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '\\')
            out += "\\\\";
        else if (ch == '\n')
            out += "\\n";
        else if (ch == '\r')
            out += "\\r";
        else if (b < 0x20 || b == 0x7F)
            out += {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
        else
            out += ch;
    }
    return out;
}

} // namespace quorrin::service
