#include "query/statements.h"

#include <charconv>

namespace quorrin {

std::string QuoteSqlText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out;
}

std::string GravityText(float g) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, g, std::chars_format::general, 7);
    return std::string(buffer, r.ptr);
}

std::string CountryListSql() {
    return "SELECT DISTINCT Country FROM GravityList";
}

std::string CityListSql(std::string_view country) {
    return "SELECT Location FROM GravityList WHERE Country = '" + QuoteSqlText(country) + "'";
}

std::string GravityValueSql(std::string_view location) {
    return "SELECT Value From GravityList WHERE Location = '" + QuoteSqlText(location) + "'";
}

std::string GravityValueSql(std::string_view location, std::string_view country) {
    return GravityValueSql(location) + " AND Country = '" + QuoteSqlText(country) + "'";
}

std::string InsertGravitySql(std::string_view location, float g, std::string_view country) {
    return "INSERT INTO GravityList VALUES('" + QuoteSqlText(location) + "'," + GravityText(g) + ",'" +
           QuoteSqlText(country) + "')";
}

} // namespace quorrin
