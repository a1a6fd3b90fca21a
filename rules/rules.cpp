#include "rules/rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorrin::rules {

std::int16_t ModelNumber(std::string_view orvaneRow) {
    return orvaneRow == "Switzerland" ? 4 : 1;
}

bool IsOrvaneModelRow(std::string_view row) {
    return std::find(kOrvaneModelRows.begin(), kOrvaneModelRows.end(), row) != kOrvaneModelRows.end();
}

std::optional<WeightRange> WeightRangeFor(int modelNumber) {
    switch (modelNumber) {
    case 1:
        return WeightRange{1250, 5000};
    case 2:
        return WeightRange{500, 2000};
    case 3:
        return WeightRange{750, 3000};
    case 4:
        return WeightRange{2500, 10000};
    default:
        return std::nullopt;
    }
}

std::string InvalidWeightText(WeightRange range) {
    std::string text(kInvalidWeightTemplate);
    text.replace(text.find("%1"), 2, std::to_string(range.min));
    text.replace(text.find("%2"), 2, std::to_string(range.max));
    return text;
}

bool GravityInRange(float g) {
    return g >= kMinGravity && g <= kMaxGravity;
}

const Notice* MissingPlace(bool countryEmpty, bool locationEmpty) {
    if (countryEmpty)
        return &kNoCountry;
    if (locationEmpty)
        return &kNoLocation;
    return nullptr;
}

double WelmecGravity(double latitudeDegrees, double heightMetres) {
    const double phi = latitudeDegrees * std::numbers::pi / 180.0;
    const double s = std::sin(phi);
    const double s2 = std::sin(2 * phi);
    return 9.780318 * (1 + 0.0053024 * s * s - 0.0000058 * s2 * s2) - 0.000003085 * heightMetres;
}

std::int32_t NormalGravityUnits(double latitudeDegrees, double heightMetres) {
    return static_cast<std::int32_t>(std::lround(WelmecGravity(latitudeDegrees, heightMetres) * 10000.0));
}

double NormalGravity(double latitudeDegrees, double heightMetres) {
    return NormalGravityUnits(latitudeDegrees, heightMetres) / 10000.0;
}

std::string_view NormalGravityFault(double latitudeDegrees, double heightMetres) {
    if (!(latitudeDegrees >= kMinLatitude && latitudeDegrees <= kMaxLatitude))
        return kLatitudeOutOfRange;
    if (!(heightMetres >= kMinHeight && heightMetres <= kMaxHeight))
        return kHeightOutOfRange;
    return {};
}

} // namespace quorrin::rules
