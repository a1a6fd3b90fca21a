#pragma once
// The calibrate page in a terminal: status lines and messages are printed as the wizard would show
// them, and a message waits for Enter (or is acknowledged at once with --yes).

#include "common/clock.h"
#include "scale/calibration_host.h"

#include <QTextStream>

#include <memory>

namespace quorrin::cli {

class TerminalHost final : public scale::CalibrationHost {
public:
    TerminalHost(Clock& clock, QTextStream& out, bool autoConfirm);

    void setStatus(const QString& text) override;
    void showMessage(const Message& message) override;
    void showBusy() override {}
    Timer& pollTimer() override { return *timer_; }
    void showScaleError() override { scaleError_ = true; }
    void showSuccess() override;

    bool scaleErrorShown() const { return scaleError_; }

private:
    QTextStream& out_;
    bool autoConfirm_;
    bool scaleError_ = false;
    std::unique_ptr<Timer> timer_;
};

// CR LF as the terminal's line break.
QString TerminalText(QString text);

} // namespace quorrin::cli
