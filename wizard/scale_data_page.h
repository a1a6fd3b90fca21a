#pragma once
// frmScaleData, step 5: the summary written by the step 4 page, Next runs the calibration, the status line
// follows it. The run and the serial link belong to the wizard's scale session: the page's load asks it to
// keep the link open, its close lets the link go (abandoning a run still going), and its Next starts a run
// with the page as the run's host.
//
// For a step 4 page (weights or gravity factor), once its Next has settled everything:
//     ScaleDataPage& data = wizard().page<ScaleDataPage>();
//     data.FillLabels(lblSerial->text(), summary);   // loads the page (hidden) if it is closed
//     data.prepareRun(request, *this);               // the run Next starts, and where Back goes
//     moveTo(data);                                  // shows it, closes the step 4 page
// The page knows no other page of the steps before it: what it sends is the request it was handed, whole.

#include "session/scale_session.h"
#include "wizard/step_page.h"

#include <memory>

class QLabel;
class QPushButton;

namespace quorrin {

class ScaleDataPage : public StepPage {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmScaleData";
    explicit ScaleDataPage(Wizard& wizard);
    ~ScaleDataPage() override;

    QLabel* lblStep;
    QLabel* lblSN2;
    QLabel* lblValues;
    QLabel* lblStatus;
    Timer* Timer1;

    // Step 4's FillLabel: loads the page without showing it if it is closed, then sets lblSN2 and lblValues.
    void FillLabels(const QString& serialLine, const QString& summary);
    // Step 4's Next, when it moves on: the run every later Next (and Retry) starts, and the page Back opens.
    // Loads the page without showing it if it is closed. Kept until the next hand-over, also while the page
    // is closed; before the first one Next and Back do nothing.
    void prepareRun(const session::RunRequest& request, Page& backTo);
    // The run handed over last; nullptr before the first hand-over.
    const session::RunRequest* preparedRun() const { return backTo_ ? &request_ : nullptr; }

    // Next: starts a calibration run. Also Retry on the error page. A press while a run is in progress is
    // ignored (returns false): one exchange on the link at a time.
    bool cmdNext_Click();
    bool runActive() const;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    class RunHost;
    void cmdBack_Click();

    std::unique_ptr<RunHost> host_; // the run's view of this page
    session::RunRequest request_;   // as handed over by prepareRun
    Page* backTo_ = nullptr;        // the step 4 page that handed it; none before the first hand-over
};

} // namespace quorrin
