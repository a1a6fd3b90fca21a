#include "service/text.h"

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

std::optional<std::string> Cp1252FromUtf8(std::string_view utf8) {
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

std::string FoldKey(std::string_view utf8) {
    const auto bytes = Cp1252FromUtf8(utf8);
    if (!bytes)
        return std::string(utf8); // not a name the service stores; compare it as it is
    return Utf8FromCp1252(FoldCp1252(*bytes));
}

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

std::string CheckName(std::string_view name, std::string_view what) {
    const std::string w(what);
    if (name.find_first_not_of(' ') == std::string_view::npos)
        return "The " + w + " must not be empty.";
    if (name.size() > kMaxNameBytes)
        return "The " + w + " is longer than " + std::to_string(kMaxNameBytes) + " characters.";
    for (char ch : name) {
        const auto b = static_cast<unsigned char>(ch);
        // C0, DEL, and the five C1 controls that stand in the holes of Windows-1252.
        if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return "The " + w + " contains a control character.";
    }
    return {};
}

} // namespace quorrin::service
