#pragma once
// frmRequirements: what the user needs before calibrating; leads to step 1.

#include "wizard/page.h"

class QLabel;
class QPushButton;

namespace quorrin {

class RequirementsPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmRequirements";
    explicit RequirementsPage(Wizard& wizard);

    QLabel* lblRemote;
    QLabel* Image1;
    QLabel* lblRequired;
    QPushButton* cmdNext;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;

protected:
    void Form_Load() override;

private:
    void cmdNext_Click();
};

} // namespace quorrin
