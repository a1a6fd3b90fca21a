#pragma once
// A page of the wizard: one top-level window with its handlers. The page object lives for the whole run
// (the Wizard owns it); opening runs Form_Load and shows it, closing runs Form_Unload, which may refuse.
// Widgets are made once, in the constructor, in their design-time state; Form_Load must put every control
// back into its opening state, since the widgets outlive a close. Public members are wizard state: they
// keep their values while the page is closed, and reading them neither loads nor opens the page.

#include "common/clock.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace quorrin {

class Wizard;

class Page : public QWidget {
    Q_OBJECT
public:
    // name: the page name (objectName, registry key), caption: the window caption at creation.
    Page(Wizard& wizard, const char* name, const QString& caption);
    ~Page() override;

    // True while closing the page must first ask the user (wizard pages); see Form_Unload.
    bool AskExit = false;

    // Opens without blocking: loads the page if it is not loaded, shows it and brings it to the front.
    void open();
    // Runs Form_Load unless the page is loaded already; does not show it (a page loaded for its controls).
    void load();
    // Closes the page through Form_Unload; true when it closed (also when it was not loaded).
    bool unload();

    bool isLoaded() const { return loaded_; }
    bool isOpen() const { return loaded_ && isVisible(); }

    // The wait pointer over this page only.
    void setBusy(bool busy);

    // Where the window goes when it is next shown: centred over `over` (a page on screen), else on the screen.
    void placeOver(QWidget* over);

    Wizard& wizard() const { return wizard_; }

    // Called by the Wizard; not for page code.
    void stopTimers();
    void runActivate() { Form_Activate(); }

protected:
    // The load handler. Runs on every opening after a close, before the page is shown.
    virtual void Form_Load() {}
    // The unload handler; set cancel to refuse the close. The default is the wizard-page rule: while
    // AskExit is set, ask through frmQuit (owned by this page) and refuse the close.
    virtual void Form_Unload(bool& cancel);
    // The activate handler: runs each time the page becomes the program's active page, first right after
    // open() shows it, again whenever the user comes back to it from another page of the program (not from
    // a message box, and not from another program).
    virtual void Form_Activate() {}

    // Navigation to another page: the target opens first, then this page closes without asking.
    void moveTo(Page& target);
    // The usual Exit and Help buttons.
    void cmdExit_Click();
    void cmdHelp_Click();

    // Controls in the page's look, named as the program names them (objectName = member name).
    QLabel* makeLabel(const char* name, bool wordWrap = true);
    QLabel* makePicture(const char* name, int size);
    QPushButton* makeButton(const char* name, const QString& caption);
    // A timer from the wizard's clock, owned by the page; it stops when the program ends.
    Timer* makeTimer();

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void growToHeightForWidth();

    Wizard& wizard_;
    std::vector<std::unique_ptr<Timer>> timers_;
    bool loaded_ = false;
    bool unloading_ = false;
    bool placed_ = false;
    QWidget* placeOver_ = nullptr;
};

} // namespace quorrin
