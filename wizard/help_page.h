#pragma once
// frmHelp: how remote calibration works. A side window: it never asks before closing, and closing it
// leaves the page that opened it as it was.

#include "wizard/page.h"

class QLabel;
class QPushButton;

namespace quorrin {

class HelpPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmHelp";
    explicit HelpPage(Wizard& wizard);

    QString MainLabel;

    QLabel* lblRemote;
    QLabel* Image1;
    QLabel* lblHelp;
    QPushButton* cmdClose;

protected:
    void Form_Load() override;
};

} // namespace quorrin
