#include "wizard/welcome_page.h"

#include "wizard/command_line.h"
#include "wizard/look.h"
#include "wizard/requirements_page.h"
#include "wizard/wizard.h"

#include <QLabel>
#include <QPushButton>

namespace quorrin {

WelcomePage::WelcomePage(Wizard& wizard) : Page(wizard, kName, QStringLiteral("Quorrin")) {
    lblRemote = makeLabel("lblRemote", false);
    Image1 = makePicture("Image1", 128);
    lblWelcome = makeLabel("lblWelcome");
    lblWelcome->setFixedWidth(420);
    lblWelcome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdNext = makeButton("cmdNext", tr("&Next"));
    cmdHelp = makeButton("cmdHelp", tr("&Help"));
    cmdExit = makeButton("cmdExit", tr("E&xit"));
    layOutTextPage(*this, lblRemote, Image1, lblWelcome, {cmdHelp}, {cmdNext, cmdExit});

    connect(cmdNext, &QPushButton::clicked, this, &WelcomePage::cmdNext_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &WelcomePage::cmdHelp_Click);
    connect(cmdExit, &QPushButton::clicked, this, &WelcomePage::cmdExit_Click);
}

void WelcomePage::Form_Load() {
    MainLabel = versionText();
    lblRemote->setText(MainLabel);
    AskExit = true;
    lblWelcome->setText(
        tr("Welcome to Quorrin! This application program lets you calibrate your scale using weights or by adjusting "
           "your scale according to your current location. Scale calibration is made easier with this application "
           "program. It also ensures scale precision because exact weights will be used to calibrate scale and with "
           "its new feature - this Quorrin can calibrate your scale depending on your present location. Because "
           "gravity varies in different locations, scale reading also varies."));
    cmdNext->setFocus();
}

void WelcomePage::cmdNext_Click() {
    moveTo(wizard().page<RequirementsPage>());
}

} // namespace quorrin
