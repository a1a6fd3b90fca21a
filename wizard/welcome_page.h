#pragma once
// frmQuorrin: the welcome page, opened by the start-up page once the Internet check has passed.

#include "wizard/page.h"

class QLabel;
class QPushButton;

namespace quorrin {

class WelcomePage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmQuorrin";
    explicit WelcomePage(Wizard& wizard);

    QString MainLabel;

    QLabel* lblRemote;
    QLabel* Image1;
    QLabel* lblWelcome;
    QPushButton* cmdNext;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;

protected:
    void Form_Load() override;

private:
    void cmdNext_Click();
};

} // namespace quorrin
