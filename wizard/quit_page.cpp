#include "wizard/quit_page.h"

#include "wizard/wizard.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

namespace quorrin {

QuitPage::QuitPage(Wizard& wizard) : Page(wizard, kName, tr("Quit Calibration")) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);

    lblQuit = makeLabel("lblQuit");
    lblQuit->setMinimumWidth(400);
    cmdYes = makeButton("cmdYes", tr("&Yes"));
    cmdCancel = makeButton("cmdCancel", tr("&Cancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdYes);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(18);
    layout->addWidget(lblQuit);
    layout->addLayout(buttons);

    connect(cmdYes, &QPushButton::clicked, this, &QuitPage::cmdYes_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    // Escape answers Cancel, as in any question box.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] { unload(); });
}

void QuitPage::Form_Load() {
    lblQuit->setText(tr("Are you sure you want to quit calibrating your scale?"));
    cmdCancel->setFocus();
}

void QuitPage::Form_Unload(bool& /*cancel*/) {
    emit answered();
}

void QuitPage::cmdYes_Click() {
    wizard().session().close();
    wizard().endProgram(0);
}

bool QuitPage::ask(Page& owner) {
    if (asking_ || wizard().hasEnded())
        return wizard().hasEnded();
    QScopedValueRollback<bool> guard(asking_, true);
    placeOver(&owner);
    winId();
    if (QWindow* window = windowHandle())
        window->setTransientParent(owner.windowHandle());

    QEventLoop loop;
    connect(this, &QuitPage::answered, &loop, &QEventLoop::quit);
    connect(&wizard(), &Wizard::ended, &loop, &QEventLoop::quit);
    open();
    if (isOpen() && !wizard().hasEnded())
        loop.exec();
    return wizard().hasEnded();
}

} // namespace quorrin
