#pragma once
// frmCaliSuccess: a wait message until the eleventh tick of its one-second timer, then the congratulation
// and Exit, which ends the program. Closing it never asks. Beside Exit (after it in keyboard order), Save
// Certificate writes the PDF certificate of the run that just succeeded where the user chooses.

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
    QPushButton* cmdCertificate;
    Timer* Timer1;

    // The save dialog, proposing Quorrin-<serial>-<date>.pdf in the documents folder; then the PDF. A file that
    // cannot be written is told in a message; the page stays as it is either way.
    void cmdCertificate_Click();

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
