#pragma once
// The single-byte code page of texts exchanged with the gravity list service: Windows-1252, one byte per
// character. A character that Windows-1252 cannot hold is never replaced by another byte: the
// conversion fails and the caller refuses the text. The five bytes 1252 leaves undefined (81, 8D, 8F, 90,
// 9D) stand for the control characters of the same value, as Windows maps them, so every byte has a text.

#include <optional>
#include <string>
#include <string_view>

namespace quorrin {

// UTF-16 to Windows-1252; nullopt at the first character that has no byte.
std::optional<std::string> ToCp1252(std::u16string_view text);
std::u16string FromCp1252(std::string_view bytes);

// The first character of text that Windows-1252 cannot hold, or 0 when there is none.
char32_t FirstUnmappable(std::u16string_view text);

} // namespace quorrin
