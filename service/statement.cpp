#include "service/statement.h"

namespace quorrin::service {
namespace {

bool Take(std::string_view& sql, std::string_view word) {
    if (sql.substr(0, word.size()) != word)
        return false;
    sql.remove_prefix(word.size());
    return true;
}

// The text of a literal whose opening quote has been taken, up to and including its closing quote.
std::optional<std::string> TakeLiteral(std::string_view& sql) {
    std::string text;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        if (sql[i] != '\'') {
            text += sql[i];
            continue;
        }
        if (i + 1 < sql.size() && sql[i + 1] == '\'') {
            text += '\'';
            ++i;
            continue;
        }
        sql.remove_prefix(i + 1);
        return text;
    }
    return std::nullopt;
}

std::optional<std::string> TakeNumber(std::string_view& sql) {
    std::size_t i = 0;
    if (i < sql.size() && sql[i] == '-')
        ++i;
    const std::size_t digitsStart = i;
    while (i < sql.size() && sql[i] >= '0' && sql[i] <= '9')
        ++i;
    if (i == digitsStart)
        return std::nullopt;
    if (i < sql.size() && sql[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < sql.size() && sql[i] >= '0' && sql[i] <= '9')
            ++i;
        if (i == fractionStart)
            return std::nullopt;
    }
    std::string number(sql.substr(0, i));
    sql.remove_prefix(i);
    return number;
}

} // namespace

std::optional<Statement> ParseStatement(std::string_view sql) {
    Statement s;
    if (sql == "SELECT DISTINCT Country FROM GravityList") {
        s.kind = StatementKind::Countries;
        return s;
    }
    std::string_view rest = sql;
    if (Take(rest, "SELECT Location FROM GravityList WHERE Country = '")) {
        s.kind = StatementKind::Locations;
        auto country = TakeLiteral(rest);
        if (!country || !rest.empty())
            return std::nullopt;
        s.country = std::move(*country);
        return s;
    }
    if (Take(rest, "SELECT Value From GravityList WHERE Location = '")) {
        s.kind = StatementKind::Value;
        auto location = TakeLiteral(rest);
        if (!location)
            return std::nullopt;
        s.location = std::move(*location);
        if (rest.empty())
            return s;
        // Older clients name the location alone; newer ones the country as well.
        s.kind = StatementKind::PlaceValue;
        if (!Take(rest, " AND Country = '"))
            return std::nullopt;
        auto country = TakeLiteral(rest);
        if (!country || !rest.empty())
            return std::nullopt;
        s.country = std::move(*country);
        return s;
    }
    if (Take(rest, "INSERT INTO GravityList VALUES('")) {
        s.kind = StatementKind::Insert;
        auto location = TakeLiteral(rest);
        if (!location || !Take(rest, ","))
            return std::nullopt;
        auto value = TakeNumber(rest);
        if (!value || !Take(rest, ",'"))
            return std::nullopt;
        auto country = TakeLiteral(rest);
        if (!country || rest != ")")
            return std::nullopt;
        s.location = std::move(*location);
        s.value = std::move(*value);
        s.country = std::move(*country);
        return s;
    }
    return std::nullopt;
}

const char* KindName(StatementKind kind) {
    switch (kind) {
    case StatementKind::Countries:
        return "countries";
    case StatementKind::Locations:
        return "locations";
    case StatementKind::Value:
        return "value";
    case StatementKind::PlaceValue:
        return "place-value";
    case StatementKind::Insert:
        return "insert";
    }
    return "?";
}

std::optional<std::int32_t> GravityUnits(std::string_view text) {
    if (text.empty() || text.front() == '-')
        return std::nullopt;
    const auto dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    if (whole.size() != 1)
        return std::nullopt;
    // The units cut after four decimals, and whether anything was cut: the bounds are compared exactly.
    std::int32_t units = (whole[0] - '0') * 10000;
    std::int32_t scale = 1000;
    for (std::size_t i = 0; i < 4; ++i, scale /= 10)
        if (i < fraction.size())
            units += (fraction[i] - '0') * scale;
    const bool cut = fraction.size() > 4;
    if (units < kMinGravityUnits || units > kMaxGravityUnits || (units == kMaxGravityUnits && cut))
        return std::nullopt;
    if (cut && fraction[4] >= '5')
        ++units;
    return units;
}

std::string UnitsText(std::int32_t units) {
    std::string text = std::to_string(units / 10000);
    std::int32_t rest = units % 10000;
    if (rest == 0)
        return text;
    std::string fraction = std::to_string(rest);
    fraction.insert(0, 4 - fraction.size(), '0');
    while (fraction.back() == '0')
        fraction.pop_back();
    return text + "." + fraction;
}

} // namespace quorrin::service
