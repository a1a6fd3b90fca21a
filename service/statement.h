#pragma once
// The only statements the service executes: the shapes its clients send, word for word. Anything else,
// a second statement behind the first included, is refused. Literals may hold doubled single quotes.

#include "rules/rules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorrin::service {

enum class StatementKind {
    Countries, // SELECT DISTINCT Country FROM GravityList
    Locations, // SELECT Location FROM GravityList WHERE Country = '<country>'
    Value,     // SELECT Value From GravityList WHERE Location = '<location>'
    // SELECT Value From GravityList WHERE Location = '<location>' AND Country = '<country>'
    PlaceValue,
    Insert, // INSERT INTO GravityList VALUES('<location>',<value>,'<country>')
};

struct Statement {
    StatementKind kind = StatementKind::Countries;
    std::string location; // Windows-1252, quotes undone
    std::string country;
    std::string value; // Insert: the number as written
};

std::optional<Statement> ParseStatement(std::string_view sql);

// "countries", "locations", "value", "place-value", "insert": for the log.
const char* KindName(StatementKind kind);

// A gravity value written as [-]digits[.digits], in whole units of 0.0001 m/s2 rounded half up, when it
// lies from 9.7 to 9.91 inclusive (compared exactly, before rounding). nullopt otherwise.
std::optional<std::int32_t> GravityUnits(std::string_view text);
using rules::kMaxGravityUnits;
using rules::kMinGravityUnits;

// Units as the answer writes them: "9.7803", "9.8" (trailing zeros dropped).
std::string UnitsText(std::int32_t units);

} // namespace quorrin::service
