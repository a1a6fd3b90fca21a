#include "service/list_formats.h"

#include "service/statement.h"

#include <cstdio>

namespace quorrin::service {

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

bool ReadCsv(const std::string& text, std::vector<CsvRecord>* records, int* badLine) {
    std::vector<std::string> fields(1);
    int line = 1, recordLine = 1;
    bool quoted = false, wasQuoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n')
                    ++line;
                fields.back() += c;
            }
            continue;
        }
        if (c == '"' && fields.back().empty() && !wasQuoted) {
            quoted = wasQuoted = any = true;
        } else if (c == ',') {
            fields.emplace_back();
            wasQuoted = false;
            any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            if (any || !fields.back().empty())
                records->push_back({recordLine, std::move(fields)});
            fields.assign(1, std::string());
            wasQuoted = any = false;
            recordLine = ++line;
        } else {
            fields.back() += c;
            any = true;
        }
    }
    if (quoted) {
        *badLine = recordLine;
        return false;
    }
    if (any || !fields.back().empty())
        records->push_back({recordLine, std::move(fields)});
    return true;
}

std::string JsonString(const std::optional<std::string>& text) {
    if (!text)
        return "null";
    std::string out = "\"";
    for (unsigned char c : *text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string RowsCsv(const std::vector<ListedRow>& rows) {
    std::string out = "Location,Country,Value,AddedAt,AddedFrom\r\n";
    for (const auto& r : rows)
        out += CsvField(r.location) + "," + CsvField(r.country) + "," + UnitsText(r.units) + "," +
               CsvField(r.addedAt.value_or("")) + "," + CsvField(r.addedFrom.value_or("")) + "\r\n";
    return out;
}

std::string RowsJson(const std::vector<ListedRow>& rows) {
    std::string out = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        out += std::string(i ? ",\n " : "\n ") + "{\"location\": " + JsonString(r.location) +
               ", \"country\": " + JsonString(r.country) + ", \"value\": " + UnitsText(r.units) +
               ", \"added_at\": " + JsonString(r.addedAt) + ", \"added_from\": " + JsonString(r.addedFrom) + "}";
    }
    out += rows.empty() ? "]\n" : "\n]\n";
    return out;
}

} // namespace quorrin::service
