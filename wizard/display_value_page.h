#pragma once
// frmDisplayValue, step 4 with weights: the weight of the calibration object in whole grams, within the
// range of the scale model; Next writes the calibrate page's summary (FillLabel), hands it the weights run
// with the accepted weight and opens it.

#include "wizard/step_page.h"

#include <QStringView>

#include <cstdint>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorrin {

// The weight box read as a number by ReadLeadingNumber (blanks skipped, the leading number only, 0 when
// there is none), rounded down (toward minus infinity). Empty when the result does not fit a 16-bit signed
// integer.
std::optional<std::int16_t> ReadWeight(QStringView text);

class DisplayValuePage : public StepPage {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmDisplayValue";
    explicit DisplayValuePage(Wizard& wizard);

    // Grams, as read at the last accepted or refused Next (a number that does not fit leaves it as it was).
    std::int16_t Weight = 0;
    std::int16_t MinWeight = 0;
    std::int16_t MaxWeight = 0;

    QLabel* lblStep;
    QLabel* lblSerial;
    QRadioButton* Option1;
    QLineEdit* txtWeight;
    QLabel* lblGrams;
    QRadioButton* Option2;
    QLabel* lblChoose;
    QComboBox* cboObjectList;
    QLabel* lblNot;
    QLabel* lblPlace;

    // Sets MinWeight and MaxWeight for a model number; any other number leaves them as they were.
    void GetWeightRange(std::int16_t Model);
    // Writes lblSN2 and lblValues of the calibrate page (loading it, hidden, if it is closed).
    void FillLabel();
    // The six-line summary for a weight.
    static QString Summary(std::int16_t weight);

protected:
    void Form_Load() override;

private:
    void cmdNext_Click();
    void cmdBack_Click();
    void Option1_Click();
};

} // namespace quorrin
