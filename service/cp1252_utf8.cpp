#include "service/cp1252_utf8.h"

#include "query/codepage.h"

namespace quorrin::service {

std::string Utf8FromCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char16_t c : FromCp1252(bytes)) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsAscii(std::string_view text) {
    unsigned char bits = 0;
    for (char c : text)
        bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

std::optional<std::string> Cp1252FromUtf8(std::string_view utf8) {
    if (IsAscii(utf8))
        return std::string(utf8);
    std::u16string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            text += static_cast<char16_t>(b);
            ++i;
            continue;
        }
        // Windows-1252 only reaches into the BMP, so two- and three-byte forms are all it can hold.
        std::size_t length;
        char32_t c;
        if ((b & 0xE0) == 0xC0) {
            length = 2;
            c = b & 0x1Fu;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            c = b & 0x0Fu;
        } else {
            return std::nullopt;
        }
        if (i + length > utf8.size())
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto cont = static_cast<unsigned char>(utf8[i + k]);
            if ((cont & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (cont & 0x3Fu);
        }
        if ((length == 2 && c < 0x80) || (length == 3 && c < 0x800))
            return std::nullopt; // overlong
        text += static_cast<char16_t>(c);
        i += length;
    }
    return ToCp1252(text);
}

std::string FoldCp1252(std::string_view bytes) {
    std::string out(bytes);
    for (char& ch : out) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
            ch = static_cast<char>(b + 0x20);
        else if (b == 0x8A || b == 0x8C || b == 0x8E)
            ch = static_cast<char>(b + 0x10);
        else if (b == 0x9F)
            ch = static_cast<char>(0xFF);
    }
    return out;
}

} // namespace quorrin::service
