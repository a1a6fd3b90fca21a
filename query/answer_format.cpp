#include "query/answer_format.h"

#include "query/rc4.h"
#include "query/url_codec.h"

#include <cstdint>

namespace quorrin {

std::string EscapeCell(std::string_view cell) {
    std::string out;
    out.reserve(cell.size() + 2);
    AppendCell(out, cell);
    return out;
}

void AppendCell(std::string& out, std::string_view cell) {
    // Not find_first_of, which looks each byte up in the set with a call of its own; no early exit, so
    // that the compiler can look at many bytes at once.
    bool escaped = false;
    for (char c : cell)
        escaped |= (c == '\\') | (c == '|');
    if (!escaped) {
        out += cell;
        return;
    }
    for (char c : cell) {
        if (c == '\\' || c == '|')
            out += '\\';
        out += c;
    }
}

std::string FormatRows(const Table& rows, std::size_t columns) {
    std::string out = std::to_string(rows.size());
    out += '\n';
    out += std::to_string(columns);
    out += '\n';
    std::size_t size = out.size();
    for (const auto& row : rows)
        for (std::size_t c = 0; c < columns && c < row.size(); ++c)
            size += row[c].size();
    out.reserve(size + columns * rows.size());
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < columns; ++c) {
            if (c < row.size())
                AppendCell(out, row[c]);
            out += '|';
        }
    }
    return out;
}

// Each thread keeps its cipher, so that the key schedule is computed once per key rather than once per
// message.
std::string SealMessage(std::string_view plain, std::string_view key) {
    return SealMessageInPlace(std::string(plain), key);
}

std::string SealMessageInPlace(std::string&& plain, std::string_view key) {
    if (key.empty())
        return {};
    thread_local clsRC4 rc4;
    if (!rc4.EncryptByte({reinterpret_cast<std::uint8_t*>(plain.data()), plain.size()}, key))
        return {};
    return URLEncode(plain);
}

std::optional<std::string> OpenMessage(std::string_view wire, std::string_view key) {
    if (key.empty())
        return std::nullopt;
    thread_local clsRC4 rc4;
    return rc4.DecryptString(URLDecode(wire), key);
}

} // namespace quorrin
