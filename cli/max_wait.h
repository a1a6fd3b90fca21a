#pragma once
// quorrin-cli calibrate --max-wait SECONDS: a limit on how long a run may go on (a scale that keeps
// answering "not yet" would otherwise keep a script waiting for ever; the wizard has no such limit).

#include <QString>

#include <optional>

namespace quorrin::cli {

// Seconds: a number above 0 with "." as the point, or nothing.
std::optional<double> ParseSeconds(const QString& text);

// What calibrate says when the limit ended the run.
QString MaxWaitText(double seconds);

} // namespace quorrin::cli
