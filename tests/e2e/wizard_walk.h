#pragma once
// Helpers for walking the real wizard on real time under an X server: waits that run the event loop until
// something happens (or a limit passes), real message boxes answered by a click, and a fixture with the
// real clock and dialogs.

#include "common/system_clock.h"
#include "wizard/qt_dialog_service.h"
#include "wizard/wizard.h"

#include <QEventLoop>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

class QWidget;

namespace quorrin::test {

// Runs the event loop until `name` opens or `limitMs` pass; true when it is open.
bool waitForPage(Wizard& wizard, const QString& name, int limitMs);

// Runs the event loop until `widget` is shown or `limitMs` pass.
class ShowWatcher : public QObject {
public:
    bool wait(QWidget* widget, int limitMs);

protected:
    bool eventFilter(QObject*, QEvent* event) override;

private:
    QEventLoop loop_;
};

// Presses OK on every message box shortly after it shows, as a user would, and keeps its title and text.
class MessageBoxAnswerer : public QObject {
public:
    MessageBoxAnswerer();
    ~MessageBoxAnswerer() override;
    QStringList titles;
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Answers every save dialog shortly after it shows as a user would: types `path` into its file name box and
// presses Enter. Keeps the file name the dialog proposed (its box before typing) and the folder it showed.
class SaveDialogAnswerer : public QObject {
public:
    explicit SaveDialogAnswerer(QString path);
    ~SaveDialogAnswerer() override;
    QString proposedName;
    QString proposedFolder;
    int answered = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString path_;
};

// The control `name` of the page `page`, or null when either is missing.
template <class T> T* find(Wizard& wizard, const char* page, const char* name) {
    Page* p = wizard.findPage(QLatin1String(page));
    return p ? p->findChild<T*>(QLatin1String(name)) : nullptr;
}

class WizardWalkTest : public ::testing::Test {
protected:
    WizardWalkTest();

    // Clicks the button (or option) `button` of `page`; it must be there, enabled and visible.
    void press(Wizard& wizard, const char* page, const char* button);
    // Starts the wizard and goes on from the welcome page and the requirements page to step 1.
    void startToStepOne(Wizard& wizard);

    SystemClock clock;
    QtDialogService dialogs;
};

} // namespace quorrin::test
