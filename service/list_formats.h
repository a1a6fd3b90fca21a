#pragma once
// The files the administration commands read and write: CSV (RFC 4180, CRLF) and JSON.

#include "service/list_admin.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorrin::service {

// One CSV record and the line it starts on (a quoted field may span lines).
using CsvRecord = std::pair<int, std::vector<std::string>>;

// The records of text, blank lines left out; false with badLine set to where a quote was left open.
bool ReadCsv(const std::string& text, std::vector<CsvRecord>* records, int* badLine);
// text as one CSV field: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);
// text as a JSON string ("null" for nullopt); bytes from 0x80 on pass as they are (UTF-8).
std::string JsonString(const std::optional<std::string>& text);

// rows as export writes them, with a header (Location,Country,Value,AddedAt,AddedFrom) and CRLF.
std::string RowsCsv(const std::vector<ListedRow>& rows);
// rows as a JSON array of {"location", "country", "value", "added_at", "added_from"}, one row a line.
std::string RowsJson(const std::vector<ListedRow>& rows);

} // namespace quorrin::service
