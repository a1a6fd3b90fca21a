#include "wizard/read_scale_page.h"

#include "common/rule_text.h"
#include "scale/port_list.h"
#include "wizard/calibration_option_page.h"
#include "wizard/error_scale_com_page.h"
#include "wizard/look.h"
#include "wizard/requirements_page.h"
#include "wizard/wizard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quorrin {

namespace {
QString Caption() {
    return ReadScalePage::tr("Select Model and Connect Scale to PC");
}
QString Checking() {
    return ReadScalePage::tr("Checking Scale Connection to Computer....");
}
} // namespace

ReadScalePage::ReadScalePage(Wizard& wizard) : StepPage(wizard, kName, Caption()) {
    lblStep = makeLabel("lblStep", false);
    lblStep->setText(tr("Step 1 of 5:  Select Scale Model and Connect Scale to Computer"));
    lblChoose = makeLabel("lblChoose", false);
    lblChoose->setText(tr("1.  Select model of your scale:"));
    Option1 = new QRadioButton(tr("Orvane Scale"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    cboModelOrvane = new QComboBox(this);
    cboModelOrvane->setObjectName(QStringLiteral("cboModelOrvane"));
    for (std::string_view row : rules::kOrvaneModelRows)
        cboModelOrvane->addItem(RuleText(row));
    Option2 = new QRadioButton(tr("Other Postal Scale"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setEnabled(false);
    cboModelPostal = new QComboBox(this);
    cboModelPostal->setObjectName(QStringLiteral("cboModelPostal"));
    for (std::string_view row : rules::kPostalModelRows)
        cboModelPostal->addItem(RuleText(row));
    cboModelPostal->setEnabled(false);
    for (QComboBox* c : {cboModelOrvane, cboModelPostal}) {
        c->setEditable(false);
        c->setMinimumWidth(160);
    }
    auto* group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option2);
    lblRead = makeLabel("lblRead");
    lblRead->setText(tr("2.  Connect your scale to any available serial port      to your computer using "
                        "the RS-232 cable and        turn it on. Remove any object on the scale."));
    lblClick = makeLabel("lblClick", false);
    lblClick->setText(tr("3.  Click Next button to continue."));
    lblTrying = makeLabel("lblTrying");
    QFont italic = lblTrying->font();
    italic.setItalic(true);
    lblTrying->setFont(italic);
    for (QLabel* l : {lblRead, lblTrying})
        l->setFixedWidth(460);
    makeStepButtons([this] { cmdBack_Click(); }, [this] { cmdNext_Click(); });

    QWidget* text = nullptr;
    QVBoxLayout* column = makeTextColumn(10, &text);
    column->addWidget(lblChoose);
    auto* models = new QGridLayout;
    models->setContentsMargins(24, 0, 0, 0);
    models->setHorizontalSpacing(12);
    models->addWidget(Option1, 0, 0);
    models->addWidget(cboModelOrvane, 0, 1);
    models->addWidget(Option2, 1, 0);
    models->addWidget(cboModelPostal, 1, 1);
    models->setColumnStretch(2, 1);
    column->addLayout(models);
    column->addWidget(lblRead);
    column->addWidget(lblClick);
    column->addWidget(lblTrying);
    column->addStretch();
    layOutStepPage(lblStep, text);

    connect(Option1, &QRadioButton::clicked, this, &ReadScalePage::Option1_Click);

    // Only this page searches, so what the session finds is this page's to act on.
    session::ScaleSession& session = wizard.session();
    connect(&session, &session::ScaleSession::trying, this, [this](const QString& device, int index, int count) {
        lblTrying->setText(scale::TryingText(device, index, count));
    });
    connect(&session, &session::ScaleSession::detected, this, &ReadScalePage::onDetected);
}

ReadScalePage::~ReadScalePage() = default;

std::int16_t ReadScalePage::ModelNumber(const QString& model) {
    return rules::ModelNumber(model.toStdString());
}

void ReadScalePage::Form_Load() {
    AskExit = true;
    setWindowTitle(Caption());
    setBusy(false);
    Option1->setChecked(true);
    cboModelOrvane->setEnabled(true);
    cboModelOrvane->setCurrentIndex(-1);
    cboModelPostal->setEnabled(false);
    cboModelPostal->setCurrentIndex(-1);
    lblTrying->clear();
    cmdNext->setEnabled(true);
    cmdBack->setEnabled(true);
    cboModelOrvane->setFocus(); // the first thing to do here: a letter picks the country
    EnumPorts();
}

void ReadScalePage::EnumPorts() {
    // A running search keeps the list it started with; the next one uses this.
    ports_ = scale::CandidateDevices(wizard().settings().ports);
}

bool ReadScalePage::discovering() const {
    return wizard().session().detecting();
}

void ReadScalePage::Option1_Click() {
    cboModelPostal->setEnabled(false);
    cboModelOrvane->setEnabled(true);
}

void ReadScalePage::cmdNext_Click() {
    if (discovering() || !isLoaded())
        return; // one search at a time on the one link
    Model = cboModelOrvane->currentText();
    ModelNum = ModelNumber(Model);
    if (Model.isEmpty()) {
        wizard().dialogs().showMessage(
            {tr("No Model Selected"), tr("Please select scale model."), MessageIcon::Warning});
        return;
    }
    setWindowTitle(Checking());
    setBusy(true);
    cmdNext->setEnabled(false);
    cmdBack->setEnabled(false);
    lblTrying->clear();
    wizard().session().setCandidates(ports_);
    wizard().session().detect(); // may finish before it returns (nothing to try)
}

void ReadScalePage::endDiscoveryLook() {
    setWindowTitle(Caption());
    setBusy(false);
    cmdNext->setEnabled(true);
    cmdBack->setEnabled(true);
    lblTrying->clear();
}

void ReadScalePage::onDetected(const scale::DetectResult& result) {
    if (wizard().hasEnded())
        return;
    if (asking_) {
        pending_ = result; // acted on when the quit question is answered
        return;
    }
    lastDetect_ = result;
    SerialNum = result.SerialNum;
    if (result.found) {
        // Kept open for the calibrate page; if it fails now, that page's Next reports it.
        wizard().session().keepOpen();
        endDiscoveryLook();
        moveTo(wizard().page<CalibrationOptionPage>());
        wizard().page<ErrorScaleComPage>().dismiss(); // from an earlier search, now stale
        return;
    }
    ErrorPort = true;
    // The search is over: the page looks usable again while the error page tells what happened.
    endDiscoveryLook();
    QStringList cause = scale::DescribeFailure(result);
    constexpr qsizetype kShown = 6; // a machine with many ports would push the buttons off the screen
    if (cause.size() > kShown) {
        const qsizetype more = cause.size() - (kShown - 1);
        cause = cause.mid(0, kShown - 1);
        cause << tr("... and %1 more.").arg(more);
    }
    wizard().page<ErrorScaleComPage>().showOver(*this, cause.join(QLatin1Char('\n')));
}

void ReadScalePage::Form_Unload(bool& cancel) {
    if (!AskExit) {
        Page::Form_Unload(cancel);
        return;
    }
    asking_ = true;
    Page::Form_Unload(cancel);
    asking_ = false;
    if (pending_ && !wizard().hasEnded()) {
        // Not from inside this unload handler: moving on closes this page.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!pending_)
                    return;
                const scale::DetectResult result = *pending_;
                pending_.reset();
                onDetected(result);
            },
            Qt::QueuedConnection);
    }
}

void ReadScalePage::cmdBack_Click() {
    moveTo(wizard().page<RequirementsPage>());
}

} // namespace quorrin
