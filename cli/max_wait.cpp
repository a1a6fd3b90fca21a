#include "cli/max_wait.h"

#include <QCoreApplication>

#include <cmath>

namespace quorrin::cli {

std::optional<double> ParseSeconds(const QString& text) {
    bool ok = false;
    const double s = text.trimmed().toDouble(&ok); // locale-independent: "." only
    return ok && std::isfinite(s) && s > 0 ? std::optional<double>(s) : std::nullopt;
}

QString MaxWaitText(double seconds) {
    return QCoreApplication::translate(
               "quorrin-cli", "The scale did not finish the calibration within %1 seconds (--max-wait); the run was "
                              "stopped.")
        .arg(seconds);
}

} // namespace quorrin::cli
