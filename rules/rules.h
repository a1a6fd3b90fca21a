#pragma once
// The rules every front end applies alike (the wizard's pages, quorrin-cli, quorrin-gravityd): the scale
// models and their weight ranges, the accepted gravity values, the checks of a typed place with their
// messages, normal gravity from latitude and height, and the default query key. Plain C++, no Qt, so the
// service can use it too. Texts are ASCII and shown byte for byte in English.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Marks a text a person reads, for lupdate (scripts/update-translations.sh reads it as QT_TRANSLATE_NOOP):
// the Qt front ends show it translated in `context` (common/rule_text.h, TrRule). Here it is the English text.
#define QUORRIN_TRANSLATE_NOOP(context, text) text

namespace quorrin::rules {

// A message box's title and text.
struct Notice {
    std::string_view title;
    std::string_view text;
};

// --- Scale models ---------------------------------------------------------------------------------------

// The rows of the Orvane model list, in the order the user sees them.
inline constexpr std::array<std::string_view, 9> kOrvaneModelRows = {
    "Australia", "Austria", "France", "Germany", "Ireland", "Sweden", "Switzerland", "UK", "USA"};
// The postal models' rows; their list cannot be picked from (Dorvik-A is model 2, Dorvik-B model 3).
inline constexpr std::array<std::string_view, 3> kPostalModelRows = {"Dorvik-A", "Dorvik-B", "Dorvik-C"};

// 4 for the Orvane row "Switzerland" (compared exactly), 1 for every other row.
std::int16_t ModelNumber(std::string_view orvaneRow);
bool IsOrvaneModelRow(std::string_view row);

// Whole grams, both ends accepted.
struct WeightRange {
    int min = 0;
    int max = 0;
    bool contains(int grams) const { return grams >= min && grams <= max; }
    bool operator==(const WeightRange&) const = default;
};
// Models 1 to 4; nullopt for any other number.
std::optional<WeightRange> WeightRangeFor(int modelNumber);

inline constexpr Notice kNoWeight{
    QUORRIN_TRANSLATE_NOOP("rules", "No Weight"),
    QUORRIN_TRANSLATE_NOOP("rules", "Please enter the exact weight of the object you placed on the scale.")};
inline constexpr std::string_view kInvalidWeightTitle = QUORRIN_TRANSLATE_NOOP("rules", "Invalid Weight");
// %1 and %2 the ends of the range.
inline constexpr std::string_view kInvalidWeightTemplate =
    QUORRIN_TRANSLATE_NOOP("rules", "Please enter a valid weight from %1-%2 grams.");
// "Please enter a valid weight from 1250-5000 grams."
std::string InvalidWeightText(WeightRange range);

// --- Gravity values -------------------------------------------------------------------------------------

// A typed gravity value is accepted from 9.7 to 9.91 m/s2, both ends included, compared in single
// precision against the floats nearest the bounds (so "9.7" and "9.91" both pass).
inline constexpr float kMinGravity = 9.7f;
inline constexpr float kMaxGravity = 9.91f;
bool GravityInRange(float g);
// The same bounds in whole units of 0.0001 m/s2, as the gravity list stores values.
inline constexpr std::int32_t kMinGravityUnits = 97000;
inline constexpr std::int32_t kMaxGravityUnits = 99100;

inline constexpr Notice kInvalidGravity{
    QUORRIN_TRANSLATE_NOOP("rules", "Invalid Gravity Value"),
    QUORRIN_TRANSLATE_NOOP("rules", "Gravity values range only from 9.7000 to 9.9100. Please input again.")};

// The typed place of the gravity page: the country is checked first, so both empty gives its message.
inline constexpr Notice kNoCountry{QUORRIN_TRANSLATE_NOOP("rules", "No Country"),
                                   QUORRIN_TRANSLATE_NOOP("rules", "Please enter a country.")};
inline constexpr Notice kNoLocation{QUORRIN_TRANSLATE_NOOP("rules", "No Location"),
                                    QUORRIN_TRANSLATE_NOOP("rules", "Please enter a location.")};
// The notice for trimmed texts that leave a field empty; nullptr when both are filled in.
const Notice* MissingPlace(bool countryEmpty, bool locationEmpty);

// --- Normal gravity from latitude and height ----------------------------------------------------------

// The WELMEC formula, for a place without a measured value:
//   g = 9.780318 (1 + 0.0053024 sin^2 phi - 0.0000058 sin^2 2phi) - 0.000003085 h
// phi the latitude (degrees, north positive), h the height above sea level in metres. Local anomalies
// are not in it.
double WelmecGravity(double latitudeDegrees, double heightMetres);
// The same, rounded to 0.0001 m/s2 (half away from zero), as the list stores values.
std::int32_t NormalGravityUnits(double latitudeDegrees, double heightMetres);
double NormalGravity(double latitudeDegrees, double heightMetres);

inline constexpr double kMinLatitude = -90;
inline constexpr double kMaxLatitude = 90;
inline constexpr double kMinHeight = -500;
inline constexpr double kMaxHeight = 9000;
inline constexpr std::string_view kLatitudeOutOfRange =
    QUORRIN_TRANSLATE_NOOP("rules", "The latitude must lie from -90 to 90 degrees (north positive, south negative).");
inline constexpr std::string_view kHeightOutOfRange =
    QUORRIN_TRANSLATE_NOOP("rules", "The height must lie from -500 to 9000 metres above sea level.");
// The text for the first value outside its range (NaN included); empty when both may be used.
std::string_view NormalGravityFault(double latitudeDegrees, double heightMetres);

// --- The enciphered exchange ----------------------------------------------------------------------------

// The path on the service's host where both ends meet: the client posts there, the service answers only there.
inline constexpr char kEndpointPath[] = "/zizarazu/phpfiles/sql-link.php";

// The query key both ends use unless QUORRIN_QUERY_KEY says otherwise.
inline constexpr std::string_view kDefaultQueryKey = "MAPLEHOUNDBRISKET";

} // namespace quorrin::rules
