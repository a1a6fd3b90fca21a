/*
 * Splits a deciphered row answer into its two count lines and its escaped cells, and builds the
 * table from them. ParseRows takes each count line with GetToken and reads it with ReadCount. It
 * checks each count and the cell total against the limits before allocating anything. It then
 * takes cells one at a time with GetField until the table is full or the answer runs out.
 */
#include "query/answer_parser.h"

#include <algorithm>

namespace quorrin {
namespace {

// Removes only ' ' from both ends; a string of nothing but spaces becomes empty.
void TrimSpaces(std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    const auto last = s.find_last_not_of(' ');
    s = s.substr(first, last - first + 1);
}

} // namespace

std::string GetToken(std::string& rest, std::string_view delimiter) {
    if (rest.empty())
        return {};
    const auto at = delimiter.empty() ? std::string::npos : rest.find(delimiter);
    if (at == std::string::npos) {
        std::string piece;
        piece.swap(rest);
        return piece;
    }
    std::string piece = rest.substr(0, at);
    // The delimiter is dropped too, so "3\n 2\n" returns "3" and leaves "2\n" after the trim.
    rest.erase(0, at + delimiter.size());
    TrimSpaces(rest);
    return piece;
}

std::string GetField(std::string& rest) {
    if (rest.empty())
        return {};
    if (rest.find('|') == std::string::npos) {
        std::string cell;
        cell.swap(rest);
        return cell;
    }
    std::string cell;
    // A "\" escapes the next "\" or "|", and an unescaped "|" ends the cell and is dropped:
    // "a\|b|c|" gives "a|b" and leaves "c|".
    bool escaped = false;
    std::size_t i = 0;
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '\\') {
            if (escaped)
                cell += '\\';
            escaped = !escaped;
        } else if (c == '|') {
            if (!escaped) {
                ++i;
                break;
            }
            cell += '|';
            escaped = false;
        } else {
            cell += c;
        }
    }
    rest.erase(0, i);
    return cell;
}

long ReadCount(std::string_view line) {
    long value = 0;
    bool negative = false;
    bool started = false; // a sign may come before the first digit only
    for (char c : line) {
        if (c == ' ' || c == '\t')
            continue;
        if (!started && (c == '-' || c == '+')) {
            negative = c == '-';
            started = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        started = true;
        // Once value passes 32767 further digits are skipped, so "99999999" stops at 99999, stays
        // above kMaxCount and never overflows long.
        if (value <= kMaxCount)
            value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

ParsedRows ParseRows(std::string_view answer) {
    ParsedRows result;
    std::string rest(answer);
    const long rows = ReadCount(GetToken(rest, "\n"));
    if (rows > kMaxCount) {
        result.status = ParseStatus::Overflow;
        return result;
    }
    if (rows < 1)
        return result;
    const long columns = ReadCount(GetToken(rest, "\n"));
    if (columns > kMaxCount) {
        result.status = ParseStatus::Overflow;
        return result;
    }
    if (columns < 1)
        return result;
    const auto cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    // This refuses, for example, 100 rows by 100 columns (10000 cells) when only 50 bytes remain,
    // because max(4096, 50) is 4096.
    if (cells > std::max(kMissingCellAllowance, rest.size())) {
        result.status = ParseStatus::Overflow;
        return result;
    }
    result.table.assign(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(columns)));
    for (auto& row : result.table) {
        for (auto& cell : row) {
            // A short answer leaves the remaining cells as the empty strings they were given by
            // assign.
            if (rest.empty())
                return result;
            cell = GetField(rest);
        }
    }
    return result;
}

} // namespace quorrin
