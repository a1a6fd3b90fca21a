#pragma once
// The service's answers and their protection on the wire: RC4 under the query key, then percent-encoding.
// The client reverses the same steps; both sides start the keystream afresh for every message.

#include "query/answer_parser.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorrin {

inline constexpr std::string_view kQueryExecuted = "Query Executed!";
inline constexpr std::string_view kErrorMark = "#ERR#";

// "\" becomes "\\" and "|" becomes "\|".
std::string EscapeCell(std::string_view cell);
// EscapeCell(cell) appended to out.
void AppendCell(std::string& out, std::string_view cell);

// Row count LF column count LF, then every cell escaped and followed by "|", row by row.
std::string FormatRows(const Table& rows, std::size_t columns);

// RC4 under key, then URLEncode. Empty when key is empty (no schedule can be made from it).
std::string SealMessage(std::string_view plain, std::string_view key);
// The same, enciphering plain where it is rather than in a copy.
std::string SealMessageInPlace(std::string&& plain, std::string_view key);
// URLDecode, then RC4 under key. nullopt when key is empty.
std::optional<std::string> OpenMessage(std::string_view wire, std::string_view key);

} // namespace quorrin
