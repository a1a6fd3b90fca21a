#pragma once
// frmScaleData, step 5: the summary written by the step 4 page, Next runs the calibration, the status line
// follows it. The page holds the program's one serial link (MSComm1): discovery at step 1 uses it, the page's
// load opens it, its close closes it, and the quit page's Yes closes it through the wizard's hook.
//
// For a step 4 page (weights or gravity factor):
//     ScaleDataPage& data = wizard().page<ScaleDataPage>();
//     data.FillLabels(lblSerial->text(), summary);   // loads the page (hidden) if it is closed
//     moveTo(data);                                  // shows it, closes the step 4 page
// The run reads Choice (frmCalibrationOption), Weight (frmDisplayValue) and the gravity factor from the
// source the gravity page registers with setGravitySource().

#include "scale/calibration_run.h"
#include "scale/serial_link.h"
#include "wizard/page.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace quorrin {

class ScaleDataPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmScaleData";
    explicit ScaleDataPage(Wizard& wizard);
    ~ScaleDataPage() override;

    // Set when an exchange of a calibration run failed for good; never cleared: every later Retry on the
    // error page repeats the run.
    bool ErrorWrite = false;

    QLabel* lblStep;
    QLabel* lblSN2;
    QLabel* lblValues;
    QLabel* lblStatus;
    QPushButton* cmdHelp;
    QPushButton* cmdBack;
    QPushButton* cmdExit;
    QPushButton* cmdNext;
    Timer* Timer1;

    // The serial link. Made on first use (a QSerialPort link) unless useLink() gave one before.
    scale::SerialLink& MSComm1();
    // Runs the page on another link (tests, a simulated line); call before anything uses MSComm1().
    void useLink(scale::SerialLink& link);

    // Step 4's FillLabel: loads the page without showing it if it is closed, then sets lblSN2 and lblValues.
    void FillLabels(const QString& serialLine, const QString& summary);

    // Where the gravity factor comes from (the gravity page registers its member). Unset reads as 0.
    void setGravitySource(std::function<float()> source) { gravitySource_ = std::move(source); }

    // Next: starts a calibration run. Also Retry on the error page. A press while a run is in progress is
    // ignored (returns false): one exchange on the link at a time.
    bool cmdNext_Click();
    bool runActive() const;
    // Why the last run failed, for the error page ("no answer from the scale").
    QString lastFailure() const { return lastFailure_; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    class RunHost;
    void cmdBack_Click();
    void abandonRun();

    std::unique_ptr<scale::SerialLink> ownLink_;
    scale::SerialLink* link_ = nullptr;
    scale::CalibrationRun* run_ = nullptr; // owns its RunHost; deleted later when the page closes
    RunHost* host_ = nullptr;
    std::function<float()> gravitySource_;
    QString lastFailure_;
};

} // namespace quorrin
