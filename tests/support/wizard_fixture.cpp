#include "tests/support/wizard_fixture.h"

#include <QApplication>
#include <QMetaObject>

namespace quorrin::test {

bool FakeProbe::reachable(const QString& url) {
    ++calls;
    lastUrl = url;
    if (during)
        during();
    return answer;
}

WizardFixture::WizardFixture() : WizardFixture(Settings{}) {}

WizardFixture::WizardFixture(Settings settings) {
    // Nested loops must end only when the wizard says so.
    QApplication::setQuitOnLastWindowClosed(false);
    settings.probeUrl = QStringLiteral("http://probe.test");
    wizard = std::make_unique<Wizard>(clock, dialogs, probe, settings);
    QObject::connect(&wizard->session(), &session::ScaleSession::closed, wizard.get(), [this] { ++serialClosed; });
    QObject::connect(wizard.get(), &Wizard::pageOpened, wizard.get(), [this](const QString& name) {
        opened.push_back(name);
        if (name != QLatin1String("frmQuit"))
            return;
        ++quitAsked;
        // Answered from inside the quit page's own loop, as a user would.
        QMetaObject::invokeMethod(
            wizard.get(),
            [this] {
                Page* quit = page("frmQuit");
                if (!quit || !quit->isOpen())
                    return;
                if (whileQuitOpen_)
                    whileQuitOpen_();
                switch (quitAnswer_) {
                case QuitAnswer::Yes:
                    click("frmQuit", "cmdYes");
                    break;
                case QuitAnswer::Cancel:
                    click("frmQuit", "cmdCancel");
                    break;
                case QuitAnswer::CloseBox:
                    closeBox("frmQuit");
                    break;
                }
            },
            Qt::QueuedConnection);
    });
}

WizardFixture::~WizardFixture() {
    wizard.reset();
}

void WizardFixture::answerQuitWith(QuitAnswer answer, std::function<void()> whileOpen) {
    quitAnswer_ = answer;
    whileQuitOpen_ = std::move(whileOpen);
}

Page* WizardFixture::page(const char* name) const {
    return wizard->findPage(QLatin1String(name));
}

bool WizardFixture::isOpen(const char* name) const {
    Page* p = page(name);
    return p && p->isOpen();
}

QString WizardFixture::labelText(const char* pageName, const char* name) const {
    auto* label = control<QLabel>(pageName, name);
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

void WizardFixture::click(const char* pageName, const char* button) {
    auto* b = control<QAbstractButton>(pageName, button);
    ASSERT_NE(b, nullptr) << pageName << "." << button;
    ASSERT_TRUE(b->isEnabled()) << pageName << "." << button;
    ASSERT_TRUE(b->isVisible()) << pageName << "." << button;
    b->click();
}

void WizardFixture::closeBox(const char* pageName) {
    Page* p = page(pageName);
    ASSERT_NE(p, nullptr) << pageName;
    p->close();
}

void WizardFixture::startUpTo(const char* pageName) {
    wizard->start();
    clock.advance(3000);
    ASSERT_TRUE(isOpen("frmQuorrin"));
    if (QLatin1String(pageName) == QLatin1String("frmRequirements"))
        click("frmQuorrin", "cmdNext");
    ASSERT_TRUE(isOpen(pageName));
}

} // namespace quorrin::test
