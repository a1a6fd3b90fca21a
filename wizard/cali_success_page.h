#pragma once
// frmCaliSuccess: a wait message until the eleventh tick of its one-second timer, then the congratulation
// and Exit, which ends the program. Closing it never asks.

#include "wizard/page.h"

#include <cstdint>

class QLabel;
class QPushButton;

namespace quorrin {

class CaliSuccessPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCaliSuccess";
    explicit CaliSuccessPage(Wizard& wizard);

    QLabel* lblUpdate;
    QLabel* lblSuccess;
    QPushButton* cmdExit;
    Timer* Timer1;

    std::int16_t ticks() const { return ticks_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Timer1_Timer();
    void cmdExit_Click();

    std::int16_t ticks_ = 0; // never reset during a run
};

} // namespace quorrin
