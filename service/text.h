#pragma once
// Texts in the service: Windows-1252 bytes on the wire, UTF-8 in the store.

#include <optional>
#include <string>
#include <string_view>

namespace quorrin::service {

std::string Utf8FromCp1252(std::string_view bytes);
// nullopt for malformed UTF-8 or a character Windows-1252 cannot hold.
std::optional<std::string> Cp1252FromUtf8(std::string_view utf8);

// Letter case folded the way Windows-1252 pairs its letters (A-Z, À-Þ but ×, Š, Œ, Ž, Ÿ).
std::string FoldCp1252(std::string_view bytes);
// The key that makes two names the same name ignoring case: the fold of the UTF-8 text, in UTF-8.
std::string FoldKey(std::string_view utf8);

// text fit for one log line: backslash, line breaks and other control bytes written as \\, \n, \r, \xNN.
std::string OneLine(std::string_view text);

inline constexpr std::size_t kMaxNameBytes = 64;
// Empty when name (Windows-1252) is fit to store, else what is wrong with it, in plain words.
// what: "location" or "country".
std::string CheckName(std::string_view name, std::string_view what);

} // namespace quorrin::service
