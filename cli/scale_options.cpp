#include "cli/scale_options.h"

#include <cmath>

namespace quorrin::cli {

const QStringList& ModelRows() {
    static const QStringList rows = [] {
        QStringList all;
        for (std::string_view row : rules::kOrvaneModelRows)
            all << RuleText(row);
        return all;
    }();
    return rows;
}

WeightRange WeightRangeFor(const QString& modelRow) {
    // Every row is model 1 or 4, both of which have a range.
    const rules::WeightRange range = *rules::WeightRangeFor(rules::ModelNumber(modelRow.toStdString()));
    return {range.min, range.max};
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
