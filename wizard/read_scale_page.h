#pragma once
// frmReadScale, step 1: a stand-in until the model and connection page is built. It keeps the page name,
// caption, wizard state members and the shared buttons; replace this file pair with the real page.

#include "wizard/page.h"

#include <cstdint>

class QLabel;
class QPushButton;

namespace quorrin {

class ReadScalePage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmReadScale";
    explicit ReadScalePage(Wizard& wizard);

    // Wizard state held by step 1.
    QString Model;
    std::int16_t ModelNum = 0;
    QString SerialNum;
    bool ErrorPort = false;

    QLabel* lblStep;
    QLabel* lblNotBuilt;
    QPushButton* cmdBack;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;
    QPushButton* cmdNext;

protected:
    void Form_Load() override;

private:
    void cmdBack_Click();
};

} // namespace quorrin
