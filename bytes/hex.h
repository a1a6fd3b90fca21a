#pragma once
// Reading one hexadecimal digit. Plain C++, header only, so the byte codecs and the simulator can use it
// without linking Qt.

namespace quorrin {

// 0 to 15 for 0-9, A-F, a-f; -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace quorrin
