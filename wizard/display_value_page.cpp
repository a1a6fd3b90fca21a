/*
 * Step 4 for the weights option reads the calibration weight in whole grams, checks it against the
 * range of the scale model read on step 1, and on success hands the calibrate page a weights run.
 * Form_Load resets the page and looks the range up from ReadScalePage's ModelNum. cmdNext_Click
 * parses the box with ReadWeight and refuses an empty box or an out-of-range value with a message.
 * Otherwise it writes the calibrate page's labels through FillLabel, then calls prepareRun and
 * moveTo. MinWeight and MaxWeight persist between loads.
 */
#include "wizard/display_value_page.h"

#include "common/rule_text.h"
#include "wizard/calibration_option_page.h"
#include "wizard/leading_number.h"
#include "wizard/look.h"
#include "wizard/read_scale_page.h"
#include "wizard/scale_data_page.h"
#include "wizard/wizard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace quorrin {

// Flooring goes toward minus infinity. " 12.7" gives 12, "-0.5" gives -1, and "40000" floors to
// 40000, which is above 32767, so the result is empty.
std::optional<std::int16_t> ReadWeight(QStringView text) {
    const LeadingNumber read = ReadLeadingNumber(text);
    if (read.kind == LeadingNumber::Kind::TooLarge)
        return std::nullopt;
    // A TooSmall reading is settled by its sign alone, without flooring its value.
    if (read.kind == LeadingNumber::Kind::TooSmall) // rounded down that is 0 or -1
        return static_cast<std::int16_t>(read.negative ? -1 : 0);
    const double value = std::floor(read.value);
    // The bounds are checked on the double before the cast, because converting an out-of-range
    // double to a 16-bit integer is undefined behaviour.
    if (!std::isfinite(value) || value < -32768.0 || value > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// Option2 is disabled from the start and its list is never enabled, so Option1 is the only choice,
// and cmdNext_Click sends Choice 1 unconditionally.
DisplayValuePage::DisplayValuePage(Wizard& wizard) : StepPage(wizard, kName, QStringLiteral("Provide Weight Details")) {
    lblStep = makeLabel("lblStep", false);
    lblStep->setText(QStringLiteral("Step 4 of 5:  Provide Weight Details"));
    lblSerial = makeLabel("lblSerial", false);
    Option1 = new QRadioButton(
        QStringLiteral("I am using a defined weight for remote calibration and the exact weight is:"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    txtWeight = new QLineEdit(this);
    txtWeight->setObjectName(QStringLiteral("txtWeight"));
    txtWeight->setMaximumWidth(120);
    lblGrams = makeLabel("lblGrams", false);
    lblGrams->setText(QStringLiteral("grams"));
    Option2 = new QRadioButton(QStringLiteral("I'll choose an object from the list.*"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setEnabled(false);
    // The group makes the two radio buttons mutually exclusive.
    auto* group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option2);
    lblChoose = makeLabel("lblChoose", false);
    lblChoose->setText(QStringLiteral("Then select:"));
    cboObjectList = new QComboBox(this);
    cboObjectList->setObjectName(QStringLiteral("cboObjectList"));
    cboObjectList->setEditable(false);
    cboObjectList->addItems({QStringLiteral("4 Cans of Regular Coca Cola"), QStringLiteral("4 Cans of Regular Pepsi")});
    lblNot = makeLabel("lblNot", false);
    lblNot->setText(QStringLiteral("*Not available in this version yet."));
    lblPlace = makeLabel("lblPlace", false); // one line: wrapped, its range would be cut off
    makeStepButtons([this] { cmdBack_Click(); }, [this] { cmdNext_Click(); });

    QWidget* text = nullptr;
    QVBoxLayout* column = makeTextColumn(10, &text);
    column->addWidget(lblSerial);
    column->addSpacing(6);
    column->addWidget(Option1);
    auto* weightRow = new QHBoxLayout;
    weightRow->setContentsMargins(24, 0, 0, 0);
    weightRow->addWidget(txtWeight);
    weightRow->addWidget(lblGrams);
    weightRow->addStretch();
    column->addLayout(weightRow);
    column->addWidget(Option2);
    auto* listRow = new QHBoxLayout;
    listRow->setContentsMargins(24, 0, 0, 0);
    listRow->addWidget(lblChoose);
    listRow->addWidget(cboObjectList);
    listRow->addStretch();
    column->addLayout(listRow);
    column->addWidget(lblNot);
    column->addSpacing(6);
    column->addWidget(lblPlace);
    column->addStretch();
    layOutStepPage(lblStep, text);

    connect(Option1, &QRadioButton::clicked, this, &DisplayValuePage::Option1_Click);
}

// Runs on each load and clears what a previous visit left. The serial and model come from the step
// 1 page as it holds them now.
void DisplayValuePage::Form_Load() {
    AskExit = true;
    lblSerial->setText(QStringLiteral("Orvane Scale's Serial Number:  ") + wizard().page<ReadScalePage>().SerialNum);
    Option1->setChecked(true);
    txtWeight->clear();
    txtWeight->setEnabled(true);
    cboObjectList->setCurrentIndex(-1);
    cboObjectList->setEnabled(false);
    // Must come before lblPlace's text, which shows the range just set.
    GetWeightRange(wizard().page<ReadScalePage>().ModelNum);
    lblPlace->setText(QStringLiteral("Please make sure that you will be using a weight that is between %1-%2")
                          .arg(MinWeight)
                          .arg(MaxWeight));
    txtWeight->setFocus();
}

// An unknown model leaves both fields unchanged. On a first load they are still 0, so the range
// reads 0-0 and only a weight reading 0 passes.
void DisplayValuePage::GetWeightRange(std::int16_t Model) {
    if (const std::optional<rules::WeightRange> range = rules::WeightRangeFor(Model)) {
        MinWeight = static_cast<std::int16_t>(range->min);
        MaxWeight = static_cast<std::int16_t>(range->max);
    }
}

void DisplayValuePage::Option1_Click() {
    txtWeight->setEnabled(true);
    cboObjectList->setEnabled(false);
    txtWeight->setFocus();
}

// Checks run in order: an empty box first, then a number that did not fit or lies outside
// MinWeight..MaxWeight. With a range of 500-2000, "1000.9" floors to 1000 and goes on, while "499"
// is refused with the range in the message.
void DisplayValuePage::cmdNext_Click() {
    const std::optional<std::int16_t> read = ReadWeight(txtWeight->text());
    if (read)
        Weight = *read;
    if (txtWeight->text().isEmpty()) {
        wizard().dialogs().showMessage(
            {RuleText(rules::kNoWeight.title), RuleText(rules::kNoWeight.text), MessageIcon::Warning});
        // showMessage can end the wizard, so the focus is set only while it has not.
        if (!wizard().hasEnded())
            txtWeight->setFocus();
        return;
    }
    // A number too large for 16 bits is outside every range: the same answer, never a wrapped value.
    if (!read || Weight < MinWeight || Weight > MaxWeight) {
        wizard().dialogs().showMessage({RuleText(rules::kInvalidWeightTitle),
                                        QString::fromStdString(rules::InvalidWeightText({MinWeight, MaxWeight})),
                                        MessageIcon::None});
        if (!wizard().hasEnded())
            txtWeight->setFocus();
        return;
    }
    session::RunRequest request;
    // Choice 1 marks a weights run; the gravity page sends Choice 2.
    request.input.Choice = 1;
    request.input.Weight = Weight;
    request.modelRow = wizard().page<ReadScalePage>().Model;
    ScaleDataPage& calibrate = wizard().page<ScaleDataPage>();
    // The labels are filled before prepareRun, so the calibrate page holds this run's summary when
    // it receives the request.
    FillLabel();
    calibrate.prepareRun(request, *this);
    moveTo(calibrate);
}

// The lines are joined by CRLF. A weight of 1000 gives the line "Object weight:  1000 grams".
QString DisplayValuePage::Summary(std::int16_t weight) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("You have chosen weights for remote calibration.") + crlf + crlf +
           QStringLiteral("Object weight:  %1 grams").arg(weight) + crlf +
           QStringLiteral("Remove any weight on the scale. Prepare weights for remote calibration and make sure that "
                          "this weight is correct.") +
           crlf + crlf +
           QStringLiteral("Click Next to proceed with remote calibration or Back to change the above value.");
}

void DisplayValuePage::FillLabel() {
    wizard().page<ScaleDataPage>().FillLabels(lblSerial->text(), Summary(Weight));
}

void DisplayValuePage::cmdBack_Click() {
    moveTo(wizard().page<CalibrationOptionPage>());
}

} // namespace quorrin
