#include "wizard/calibration_option_page.h"

#include "wizard/display_value_page.h"
#include "wizard/gravity_factor_page.h"
#include "wizard/look.h"
#include "wizard/read_scale_page.h"
#include "wizard/wizard.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quorrin {

CalibrationOptionPage::CalibrationOptionPage(Wizard& wizard)
    : StepPage(wizard, kName, tr("Select Calibration Option")) {
    lblStep = makeLabel("lblStep", false);
    lblStep->setText(tr("Step 3 of 5:  Select a Calibration Method"));
    lblSerial = makeLabel("lblSerial", false);
    lblChoose = makeLabel("lblChoose", false);
    lblChoose->setText(tr("Select an option to calibrate your scale:"));
    Option1 = new QRadioButton(tr("I will use weights to calibrate my scale."), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(tr("I will use gravity factor adjustment."), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option2);
    makeStepButtons([this] { cmdBack_Click(); }, [this] { cmdNext_Click(); });

    QWidget* text = nullptr;
    QVBoxLayout* column = makeTextColumn(12, &text);
    column->addWidget(lblSerial);
    column->addSpacing(8);
    column->addWidget(lblChoose);
    auto* options = new QVBoxLayout;
    options->setContentsMargins(24, 0, 0, 0);
    options->addWidget(Option1);
    options->addWidget(Option2);
    column->addLayout(options);
    column->addStretch();
    text->setMinimumWidth(420);
    layOutStepPage(lblStep, text);
}

void CalibrationOptionPage::Form_Load() {
    lblSerial->setText(tr("Scale's Serial Number:  %1").arg(wizard().page<ReadScalePage>().SerialNum));
    AskExit = true;
    Choice = 1;
    Option1->setChecked(true);
    cmdNext->setFocus();
}

void CalibrationOptionPage::cmdNext_Click() {
    if (Option1->isChecked()) {
        Choice = 1;
        moveTo(wizard().page<DisplayValuePage>());
        return;
    }
    Choice = 2;
    moveTo(wizard().page<GravityFactorPage>());
}

void CalibrationOptionPage::cmdBack_Click() {
    moveTo(wizard().page<ReadScalePage>());
}

} // namespace quorrin
