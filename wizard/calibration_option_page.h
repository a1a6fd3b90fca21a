#pragma once
// frmCalibrationOption, step 3: weights or the gravity factor, kept in Choice.

#include "wizard/step_page.h"

#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;

namespace quorrin {

class CalibrationOptionPage : public StepPage {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCalibrationOption";
    explicit CalibrationOptionPage(Wizard& wizard);

    // 1 weights, 2 gravity factor.
    std::int16_t Choice = 1;

    QLabel* lblStep;
    QLabel* lblSerial;
    QLabel* lblChoose;
    QRadioButton* Option1;
    QRadioButton* Option2;

protected:
    void Form_Load() override;

private:
    void cmdNext_Click();
    void cmdBack_Click();
};

} // namespace quorrin
