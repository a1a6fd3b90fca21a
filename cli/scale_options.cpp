#include "cli/scale_options.h"

#include <cmath>

namespace quorrin::cli {

const QStringList& ModelRows() {
    static const QStringList rows = {"Australia", "Austria",     "France", "Germany", "Ireland",
                                     "Sweden",    "Switzerland", "UK",     "USA"};
    return rows;
}

WeightRange WeightRangeFor(const QString& modelRow) {
    return modelRow == QLatin1String("Switzerland") ? WeightRange{2500, 10000} : WeightRange{1250, 5000};
}

QString InvalidWeightText(const WeightRange& range) {
    return QStringLiteral("Please enter a valid weight from %1-%2 grams.").arg(range.min).arg(range.max);
}

bool GravityInRange(float gravity) {
    return gravity >= 9.7f && gravity <= 9.91f;
}

std::optional<int> ParseGrams(const QString& text) {
    bool ok = false;
    const int grams = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(grams) : std::nullopt;
}

std::optional<float> ParseGravity(const QString& text) {
    bool ok = false;
    const float g = text.trimmed().toFloat(&ok); // QString::toFloat is locale-independent: "." only
    return ok && std::isfinite(g) ? std::optional<float>(g) : std::nullopt;
}

} // namespace quorrin::cli
