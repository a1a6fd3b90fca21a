#include "wizard/startup_page.h"

#include "common/rule_text.h"
#include "wizard/not_connected_page.h"
#include "wizard/welcome_page.h"
#include "wizard/wizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace quorrin {

StartUpPage::StartUpPage(Wizard& wizard) : Page(wizard, kName, QStringLiteral("Quorrin")) {
    lblTitle = makeLabel("lblTitle", false);
    lblTitle->setText(QStringLiteral("Quorrin"));
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(26);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblLoading = makeLabel("lblLoading", false);
    lblLoading->setText(tr("Loading, please wait...."));
    imgLogo = makePicture("imgLogo", 128);
    lblVersion = makeLabel("lblVersion", false);
    Timer1 = makeTimer();
    connect(Timer1, &Timer::timeout, this, &StartUpPage::Timer1_Timer);

    auto* text = new QVBoxLayout;
    text->addStretch();
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addSpacing(24);
    text->addWidget(lblLoading);
    text->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(32, 28, 40, 28);
    layout->setSpacing(28);
    layout->addWidget(imgLogo, 0, Qt::AlignVCenter);
    layout->addLayout(text, 1);
    setMinimumWidth(460);
}

void StartUpPage::Form_Load() {
    VersionNum = tr("Version %1").arg(VersionNumber());
    setBusy(true);
    AskExit = true;
    QFont bold = lblVersion->font();
    bold.setBold(true);
    lblVersion->setFont(bold);
    lblVersion->setText(VersionNum);
    Timer1->setInterval(1000);
    Timer1->setEnabled(true);
}

void StartUpPage::Form_Unload(bool& cancel) {
    if (!AskExit)
        return;
    // The quit page's nested loop would let the sequence run on behind it. Only a timer that was running
    // comes back: after a failed check it stays off, so the wizard cannot go on without the Internet.
    const bool wasEnabled = Timer1->isEnabled();
    Timer1->setEnabled(false);
    wizard().askQuit(*this);
    if (wizard().hasEnded())
        return;
    Timer1->setEnabled(wasEnabled);
    cancel = true;
}

bool StartUpPage::CheckConnection() {
    return wizard().probe().reachable(wizard().settings().probeUrl);
}

void StartUpPage::Timer1_Timer() {
    // The probe runs a local event loop in which ticks keep coming; they are dropped, as a blocked thread
    // would not have seen them either.
    if (inTick_)
        return;
    QScopedValueRollback<bool> guard(inTick_, true);
    if (tickCount_ == 1) {
        const bool connected = CheckConnection();
        if (wizard().hasEnded())
            return;
        if (!connected) {
            Timer1->setEnabled(false);
            NotConnectedPage& notConnected = wizard().page<NotConnectedPage>();
            notConnected.placeOver(this);
            notConnected.open();
        }
    }
    if (tickCount_ == 2) {
        Timer1->setEnabled(false);
        wizard().page<WelcomePage>().open();
        AskExit = false;
        unload();
    }
    ++tickCount_;
}

} // namespace quorrin
