#pragma once
// The names of places (a location, a country): what makes two of them the same name, and what one may hold.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorrin::service {

// The key that makes two names the same name ignoring case: the fold of the UTF-8 text, in UTF-8.
std::string FoldKey(std::string_view utf8);

inline constexpr std::size_t kMaxNameBytes = 64;
// Empty when name (Windows-1252) is fit to store, else what is wrong with it, in plain words.
// what: "location" or "country".
std::string CheckName(std::string_view name, std::string_view what);

} // namespace quorrin::service
