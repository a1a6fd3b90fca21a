#pragma once
// What the calibration run needs of the page it runs on (the calibrate page frmScaleData in the wizard,
// the terminal in quorrin-cli). The run never sees a widget; the page implements this.

#include "common/clock.h"
#include "common/dialog_service.h"

#include <QString>

namespace quorrin::scale {

class CalibrationHost {
public:
    virtual ~CalibrationHost() = default;

    // lblStatus: the status line.
    virtual void setStatus(const QString& text) = 0;
    // A modal message box with one OK button; returns when the user has pressed OK. Other events
    // (poll-timer ticks, button presses) may be delivered meanwhile; the run ignores them.
    virtual void showMessage(const Message& message) = 0;
    // The busy (hourglass) pointer over the page.
    virtual void showBusy() = 0;
    // Timer1, the page's poll timer (made by the Clock, interval 1000 ms, disabled when the page loads).
    // The run connects to it once, at construction, and starts and stops it.
    virtual Timer& pollTimer() = 0;
    // The scale error page frmErrorScaleCom, shown without waiting for it. ErrorWrite is already set.
    virtual void showScaleError() = 0;
    // The success page frmCaliSuccess, then the calibrate page closes without the quit question
    // (its AskExit cleared).
    virtual void showSuccess() = 0;
};

} // namespace quorrin::scale
