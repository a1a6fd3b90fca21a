#include "wizard/scale_data_page.h"

#include "wizard/cali_success_page.h"
#include "wizard/error_scale_com_page.h"
#include "wizard/look.h"
#include "wizard/wizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorrin {

// The run's view of the page. It lives as long as the page; when the page really closes mid-run the session
// cancels the run, so nothing of it reaches the page afterwards.
class ScaleDataPage::RunHost final : public scale::CalibrationHost {
public:
    explicit RunHost(ScaleDataPage& page) : page_(page) {}

    void setStatus(const QString& text) override {
        if (live())
            page_.lblStatus->setText(text);
    }
    void showMessage(const Message& message) override {
        if (live())
            page_.wizard().dialogs().showMessage(message);
    }
    void showBusy() override {
        if (live())
            page_.setBusy(true);
    }
    Timer& pollTimer() override { return *page_.Timer1; }
    void showScaleError() override {
        if (live())
            page_.wizard().page<ErrorScaleComPage>().showOver(page_, page_.wizard().session().lastFailure());
    }
    void showSuccess() override {
        if (!live())
            return;
        page_.moveTo(page_.wizard().page<CaliSuccessPage>());
        page_.wizard().page<ErrorScaleComPage>().dismiss(); // from an earlier run, now stale
    }

private:
    bool live() const { return !page_.wizard().hasEnded(); }
    ScaleDataPage& page_;
};

ScaleDataPage::ScaleDataPage(Wizard& wizard) : StepPage(wizard, kName, QStringLiteral("Calibrate Scale")) {
    lblStep = makeLabel("lblStep", false);
    lblStep->setText(QStringLiteral("Step 5 of 5:  Calibrate Scale"));
    lblSN2 = makeLabel("lblSN2", false);
    lblValues = makeLabel("lblValues");
    lblValues->setFixedWidth(480);
    lblValues->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblStatus = makeLabel("lblStatus");
    lblStatus->setFixedWidth(480);
    QFont bold = lblStatus->font();
    bold.setBold(true);
    lblStatus->setFont(bold);
    makeStepButtons([this] { cmdBack_Click(); }, [this] { cmdNext_Click(); });
    setTabOrder(cmdHelp, cmdBack); // this page's keyboard order: Help, Back, Exit, Next
    Timer1 = makeTimer();
    Timer1->setInterval(scale::kPollIntervalMs);

    QWidget* text = nullptr;
    QVBoxLayout* column = makeTextColumn(12, &text);
    column->addWidget(lblSN2);
    column->addWidget(lblValues);
    column->addWidget(lblStatus);
    column->addStretch();
    text->setMinimumHeight(220);
    layOutStepPage(lblStep, text);

    host_ = std::make_unique<RunHost>(*this);
}

ScaleDataPage::~ScaleDataPage() = default;

void ScaleDataPage::Form_Load() {
    setBusy(false);
    Timer1->setEnabled(false);
    Timer1->setInterval(scale::kPollIntervalMs);
    AskExit = true;
    lblSN2->clear();
    lblValues->clear();
    lblStatus->clear();
    for (QPushButton* b : {cmdHelp, cmdBack, cmdExit, cmdNext})
        b->setEnabled(true);
    placeOver(nullptr); // centred on the screen
    // The line settings are fixed in the link; opening on the port discovery chose. A failure is ignored
    // here: Next tries again and reports it.
    wizard().session().keepOpen();
}

void ScaleDataPage::Form_Unload(bool& cancel) {
    if (AskExit) {
        Page::Form_Unload(cancel);
        return;
    }
    // Really closing: the poll timer and the link go with the page, and a run still going is abandoned.
    Timer1->setEnabled(false);
    wizard().session().closePort(QStringLiteral("the calibrate page was closed"));
}

void ScaleDataPage::FillLabels(const QString& serialLine, const QString& summary) {
    load();
    lblSN2->setText(serialLine);
    lblValues->setText(summary);
}

void ScaleDataPage::prepareRun(const session::RunRequest& request, Page& backTo) {
    load();
    request_ = request;
    backTo_ = &backTo;
}

bool ScaleDataPage::runActive() const {
    return wizard().session().runActive();
}

bool ScaleDataPage::cmdNext_Click() {
    if (runActive())
        return false; // the rule of the run: a press during a run is ignored
    if (!backTo_)
        return false; // no step 4 page has handed a run over: nothing to send
    cmdBack->setEnabled(false);
    cmdHelp->setEnabled(false);
    cmdExit->setEnabled(false);
    AskExit = false;
    setBusy(true);
    // Opens the link if it is closed; a link that will not open fails like an exchange.
    wizard().session().startRun(*host_, request_);
    return true;
}

void ScaleDataPage::cmdBack_Click() {
    if (backTo_)
        moveTo(*backTo_);
}

} // namespace quorrin
