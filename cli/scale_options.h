#pragma once
// quorrin-cli's calibrate values: the shared rules (rules/rules.h) in the terminal's Qt types, and the
// strict readers of its option values.

#include "common/rule_text.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorrin::cli {

// The Orvane model rows, in the wizard's order.
const QStringList& ModelRows();

struct WeightRange {
    int min = 0;
    int max = 0;
};
// The range of the model a row of the wizard's model list stands for.
WeightRange WeightRangeFor(const QString& modelRow);

inline QString InvalidWeightText(const WeightRange& range) {
    return InvalidWeightMessage(range.min, range.max);
}
inline QString InvalidGravityText() {
    return TrRule(rules::kInvalidGravity.text);
}
using rules::GravityInRange;

// Whole grams, or nothing when the text is not a whole number.
std::optional<int> ParseGrams(const QString& text);
// A decimal number with "." as the point, or nothing.
std::optional<float> ParseGravity(const QString& text);

} // namespace quorrin::cli
