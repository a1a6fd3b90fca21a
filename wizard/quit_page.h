#pragma once
// frmQuit: "Are you sure you want to quit calibrating your scale?" Modal over the page that asks.

#include "wizard/page.h"

class QLabel;
class QPushButton;

namespace quorrin {

class QuitPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmQuit";
    explicit QuitPage(Wizard& wizard);

    // Shows the page modally over `owner` and returns when it has closed: true when Yes ended the program.
    // A nested event loop runs meanwhile, so timers keep ticking; a second ask while one is open returns
    // false at once.
    bool ask(Page& owner);
    bool isAsking() const { return asking_; }

    QLabel* lblQuit;
    QPushButton* cmdYes;
    QPushButton* cmdCancel;

signals:
    void answered();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void cmdYes_Click();
    bool asking_ = false;
};

} // namespace quorrin
