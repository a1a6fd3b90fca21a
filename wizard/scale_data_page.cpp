#include "wizard/scale_data_page.h"

#include "scale/qt_serial_link.h"
#include "wizard/cali_success_page.h"
#include "wizard/calibration_option_page.h"
#include "wizard/display_value_page.h"
#include "wizard/error_scale_com_page.h"
#include "wizard/gravity_factor_page.h"
#include "wizard/look.h"
#include "wizard/wizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorrin {

// The run's view of the page. One per run, owned by the run (a child QObject); a run abandoned when the
// page closes is detached first, so that nothing it still does can reach the page.
class ScaleDataPage::RunHost final : public QObject, public scale::CalibrationHost {
public:
    explicit RunHost(ScaleDataPage& page) : page_(page) {}
    void detach() { attached_ = false; }
    // True while the run is inside one of these calls (its stack is live).
    bool calling() const { return depth_ > 0; }

    void setStatus(const QString& text) override {
        if (live())
            page_.lblStatus->setText(text);
    }
    void showMessage(const Message& message) override {
        if (!live())
            return;
        Depth d(depth_);
        page_.wizard().dialogs().showMessage(message);
    }
    void showBusy() override {
        if (live())
            page_.setBusy(true);
    }
    Timer& pollTimer() override { return *page_.Timer1; }
    void showScaleError() override {
        if (!live())
            return;
        Depth d(depth_);
        page_.ErrorWrite = true;
        if (page_.run_)
            page_.lastFailure_ = page_.run_->lastFailure();
        page_.wizard().page<ErrorScaleComPage>().showOver(page_, page_.lastFailure_);
    }
    void showSuccess() override {
        if (!live())
            return;
        Depth d(depth_);
        page_.moveTo(page_.wizard().page<CaliSuccessPage>());
        page_.wizard().page<ErrorScaleComPage>().dismiss(); // from an earlier run, now stale
    }

private:
    struct Depth {
        explicit Depth(int& d) : d_(d) { ++d_; }
        ~Depth() { --d_; }
        int& d_;
    };
    bool live() const { return attached_ && !page_.wizard().hasEnded(); }
    ScaleDataPage& page_;
    bool attached_ = true;
    int depth_ = 0;
};

ScaleDataPage::ScaleDataPage(Wizard& wizard) : Page(wizard, kName, QStringLiteral("Calibrate Scale")) {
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
    cmdHelp = makeButton("cmdHelp", QStringLiteral("&Help"));
    cmdBack = makeButton("cmdBack", QStringLiteral("&Back"));
    cmdExit = makeButton("cmdExit", QStringLiteral("E&xit"));
    cmdNext = makeButton("cmdNext", QStringLiteral("&Next"));
    Timer1 = makeTimer();
    Timer1->setInterval(scale::kPollIntervalMs);

    auto* text = new QWidget(this);
    auto* column = new QVBoxLayout(text);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(lblSN2);
    column->addWidget(lblValues);
    column->addWidget(lblStatus);
    column->addStretch();
    text->setMinimumHeight(220);
    layOutTextPage(*this, lblStep, makePicture("Image1", 96), text, {cmdHelp}, {cmdBack, cmdNext, cmdExit});

    connect(cmdHelp, &QPushButton::clicked, this, &ScaleDataPage::cmdHelp_Click);
    connect(cmdBack, &QPushButton::clicked, this, &ScaleDataPage::cmdBack_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ScaleDataPage::cmdExit_Click);
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });

    // The quit page's Yes closes the link; this must not make a link or a page.
    wizard.setSerialLinkCloser([this] {
        if (link_ && link_->isOpen())
            link_->close();
    });
}

ScaleDataPage::~ScaleDataPage() {
    if (run_) {
        host_->detach();
        delete run_;
    }
}

scale::SerialLink& ScaleDataPage::MSComm1() {
    if (!link_) {
        ownLink_ = std::make_unique<scale::QtSerialLink>();
        link_ = ownLink_.get();
    }
    return *link_;
}

void ScaleDataPage::useLink(scale::SerialLink& link) {
    Q_ASSERT_X(!run_, "ScaleDataPage::useLink", "the link is chosen before the first run");
    link_ = &link;
    ownLink_.reset();
}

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
    scale::SerialLink& link = MSComm1();
    if (!link.isOpen()) {
        scale::LinkFailure ignored;
        link.open(&ignored);
    }
}

void ScaleDataPage::Form_Unload(bool& cancel) {
    if (AskExit) {
        Page::Form_Unload(cancel);
        return;
    }
    // Really closing: the poll timer and the link go with the page, and a run still going is abandoned.
    Timer1->setEnabled(false);
    abandonRun();
    if (link_ && link_->isOpen())
        link_->close();
}

void ScaleDataPage::abandonRun() {
    if (!run_)
        return;
    host_->detach();
    QObject::disconnect(Timer1, nullptr, run_, nullptr);
    // A run that is on the stack right now (its success closes this page) goes later; any other goes now,
    // so that no exchange of it is left on the link.
    if (host_->calling()) {
        run_->setParent(this); // goes with the page at the latest
        run_->deleteLater();
    } else
        delete run_;
    run_ = nullptr;
    host_ = nullptr;
}

void ScaleDataPage::FillLabels(const QString& serialLine, const QString& summary) {
    load();
    lblSN2->setText(serialLine);
    lblValues->setText(summary);
}

bool ScaleDataPage::runActive() const {
    return run_ && run_->active();
}

bool ScaleDataPage::cmdNext_Click() {
    if (runActive())
        return false; // the rule of the run: a press during a run is ignored
    cmdBack->setEnabled(false);
    cmdHelp->setEnabled(false);
    cmdExit->setEnabled(false);
    AskExit = false;
    setBusy(true);
    if (!run_) {
        host_ = new RunHost(*this);
        run_ = new scale::CalibrationRun(MSComm1(), wizard().clock(), *host_);
        host_->setParent(run_);
    }
    scale::CalibrationInput input;
    input.Choice = wizard().page<CalibrationOptionPage>().Choice;
    input.Weight = wizard().page<DisplayValuePage>().Weight;
    input.gravity = gravitySource_ ? gravitySource_() : 0.0f;
    run_->start(input); // opens the link if it is closed; a link that will not open fails like an exchange
    return true;
}

void ScaleDataPage::cmdBack_Click() {
    if (wizard().page<CalibrationOptionPage>().Choice == 1)
        moveTo(wizard().page<DisplayValuePage>());
    else
        moveTo(wizard().page<GravityFactorPage>());
}

} // namespace quorrin
