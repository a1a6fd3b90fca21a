#pragma once
// frmNotConnected: told when the start-up check finds no Internet. Any way of closing it ends the program
// (exit code 1: the wizard could not run).

#include "wizard/page.h"

class QLabel;
class QPushButton;

namespace quorrin {

class NotConnectedPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmNotConnected";
    static constexpr int kExitCode = 1;
    explicit NotConnectedPage(Wizard& wizard);

    QLabel* imgLogo;
    QLabel* lblNotConnected;
    QPushButton* cmdOkay;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};

} // namespace quorrin
