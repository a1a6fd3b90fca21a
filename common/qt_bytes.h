#pragma once
// Between Qt's containers and the plain-C++ codecs: bytes as a span of unsigned bytes, a fixed byte array as a
// QByteArray, and a QString as the UTF-16 view the code-page functions read.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quorrin {

inline std::span<const std::uint8_t> AsBytes(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

template <std::size_t N> QByteArray ToQByteArray(const std::array<std::uint8_t, N>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(N));
}

inline std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace quorrin
