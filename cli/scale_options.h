#pragma once
// The checks of quorrin-cli's calibrate options, kept apart from the commands so they can be tested.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace quorrin::cli {

// The Orvane model rows, in the wizard's order.
const QStringList& ModelRows();

struct WeightRange {
    int min = 0;
    int max = 0;
};

// "Switzerland" is model 4 (2500 to 10000 g); every other row model 1 (1250 to 5000 g).
WeightRange WeightRangeFor(const QString& modelRow);

// The wizard's message for a weight outside the range: "Please enter a valid weight from 1250-5000 grams."
QString InvalidWeightText(const WeightRange& range);
inline const QString kInvalidGravityText =
    QStringLiteral("Gravity values range only from 9.7000 to 9.9100. Please input again.");

// Compared in single precision, the bounds being the floats nearest 9.7 and 9.91.
bool GravityInRange(float gravity);

// Whole grams, or nothing when the text is not a whole number.
std::optional<int> ParseGrams(const QString& text);
// A decimal number with "." as the point, or nothing.
std::optional<float> ParseGravity(const QString& text);

} // namespace quorrin::cli
