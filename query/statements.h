#pragma once
// The statements of the gravity list, as byte strings in the exchange's code page (Windows-1252).
// Country and location texts go between single quotes with every single quote inside them doubled, so a
// typed text is always one SQL literal and can never end it early.

#include <string>
#include <string_view>

namespace quorrin {

std::string QuoteSqlText(std::string_view text);

// The gravity value as the INSERT writes it: the shortest decimal form with at most 7 significant digits,
// "." as the separator (whatever the locale), no exponent in the accepted range. 9.78f gives "9.78".
std::string GravityText(float g);

std::string CountryListSql();
std::string CityListSql(std::string_view country);
// The value of a location by its name alone: in several countries, several rows (older clients' shape).
std::string GravityValueSql(std::string_view location);
// The value of the place in that country: a namesake elsewhere does not answer.
std::string GravityValueSql(std::string_view location, std::string_view country);
std::string InsertGravitySql(std::string_view location, float g, std::string_view country);

} // namespace quorrin
