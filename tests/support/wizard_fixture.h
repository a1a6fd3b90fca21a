#pragma once
// Page tests: the real wizard and its widgets, on the fake clock, with a scripted Internet check and
// scripted message boxes. Controls are found by objectName; the quit page is answered by clicking its
// real buttons from inside its modal loop.

#include "tests/support/fake_clock.h"
#include "tests/support/scripted_dialogs.h"
#include "wizard/connection_probe.h"
#include "wizard/wizard.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace quorrin::test {

class FakeProbe final : public ConnectionProbe {
public:
    bool reachable(const QString& url) override;

    bool answer = true;
    int calls = 0;
    QString lastUrl;
    std::function<void()> during; // runs inside the check, as if it took a while
};

class WizardFixture : public ::testing::Test {
protected:
    WizardFixture();
    // With these settings (the probe URL is set to a test value).
    explicit WizardFixture(Settings settings);
    ~WizardFixture() override;

    enum class QuitAnswer { Cancel, Yes, CloseBox };
    // How every later quit question is answered (Cancel until told otherwise). `whileOpen` runs first,
    // with the quit page on screen.
    void answerQuitWith(QuitAnswer answer, std::function<void()> whileOpen = {});

    Page* page(const char* name) const;
    bool isOpen(const char* name) const;
    template <class T = QWidget> T* control(const char* pageName, const char* name) const {
        Page* p = page(pageName);
        return p ? p->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    QString labelText(const char* pageName, const char* name) const;
    // Presses a button as the user would (it must exist and be enabled).
    void click(const char* pageName, const char* button);
    // The window's close box.
    void closeBox(const char* pageName);
    // Start-up sequence to the welcome page, with the check answering `connected`.
    void startUpTo(const char* pageName);

    FakeClock clock;
    ScriptedDialogs dialogs;
    FakeProbe probe;
    std::unique_ptr<Wizard> wizard;

    int quitAsked = 0;
    std::vector<QString> opened; // every pageOpened, in order
    int serialClosed = 0;        // times the scale session was closed (the quit page's Yes)

private:
    QuitAnswer quitAnswer_ = QuitAnswer::Cancel;
    std::function<void()> whileQuitOpen_;
};

} // namespace quorrin::test
