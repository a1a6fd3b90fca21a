#pragma once
// Reading the deciphered answer of a row query: "R" LF "C" LF, then R x C cells, each ended by "|", with
// "\" escaping "\" and "|". Plain bytes, shared by the client, the service's tests and the fuzzers.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorrin {

// Rows of cells, [row][column]; every row has the same number of cells. Empty: no rows.
using Table = std::vector<std::vector<std::string>>;

// The piece of rest before the first delimiter (all of rest when there is none). rest keeps what follows
// the delimiter with spaces (only ' ') removed from both ends, or becomes empty.
std::string GetToken(std::string& rest, std::string_view delimiter);

// One cell off the front of rest. Without any "|" in rest the cell is all of rest, escapes untouched.
std::string GetField(std::string& rest);

// The count at the start of a count line: spaces and tabs skipped (also between digits), an optional sign,
// then digits; reading stops at the first other character; no digit gives 0. Saturates just above 32767,
// so a huge count stays huge instead of wrapping.
long ReadCount(std::string_view line);

enum class ParseStatus {
    Ok,       // table holds the rows (empty for a row count of 0 or a count below 1)
    Overflow, // a count above 32767, or more cells than the answer could carry
};

struct ParsedRows {
    ParseStatus status = ParseStatus::Ok;
    Table table;
};

// Counts are 16-bit (at most 32767). Cells missing at the end of a short answer are empty texts, but a
// table can only be as big as its answer: every real cell takes at least one byte (its "|"), so a table
// of more than max(kMissingCellAllowance, bytes after the counts) cells cannot have come from a server
// and is refused as an overflow instead of being allocated.
inline constexpr long kMaxCount = 32767;
inline constexpr std::size_t kMissingCellAllowance = 4096;
ParsedRows ParseRows(std::string_view answer);

} // namespace quorrin
