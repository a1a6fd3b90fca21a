#pragma once
// Texts in the service: Windows-1252 bytes on the wire, UTF-8 in the store. Between the two, and the
// letter case of Windows-1252.

#include <optional>
#include <string>
#include <string_view>

namespace quorrin::service {

std::string Utf8FromCp1252(std::string_view bytes);
// nullopt for malformed UTF-8 or a character Windows-1252 cannot hold.
std::optional<std::string> Cp1252FromUtf8(std::string_view utf8);
// True when text is ASCII, which is the same in both (and in which most names are written).
bool IsAscii(std::string_view text);

// Letter case folded the way Windows-1252 pairs its letters (A-Z, À-Þ but ×, Š, Œ, Ž, Ÿ).
std::string FoldCp1252(std::string_view bytes);

} // namespace quorrin::service
