#include "wizard/not_connected_page.h"

#include "wizard/wizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorrin {

NotConnectedPage::NotConnectedPage(Wizard& wizard) : Page(wizard, kName, tr("No Internet Connection")) {
    imgLogo = makePicture("imgLogo", 64);
    lblNotConnected = makeLabel("lblNotConnected");
    lblNotConnected->setMinimumWidth(320);
    cmdOkay = makeButton("cmdOkay", tr("&Okay"));
    connect(cmdOkay, &QPushButton::clicked, this, [this] { this->wizard().endProgram(kExitCode); });

    auto* row = new QHBoxLayout;
    row->setSpacing(18);
    row->addWidget(imgLogo, 0, Qt::AlignTop);
    row->addWidget(lblNotConnected, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOkay);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(18);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

void NotConnectedPage::Form_Load() {
    lblNotConnected->setText(tr("Please connect your computer to the Internet first to proceed with scale update."));
    cmdOkay->setFocus();
}

void NotConnectedPage::Form_Unload(bool& /*cancel*/) {
    wizard().endProgram(kExitCode);
}

} // namespace quorrin
