#include "wizard/requirements_page.h"

#include "wizard/look.h"
#include "wizard/read_scale_page.h"
#include "wizard/wizard.h"

#include <QLabel>
#include <QPushButton>

namespace quorrin {

RequirementsPage::RequirementsPage(Wizard& wizard) : Page(wizard, kName, QStringLiteral("Quorrin")) {
    lblRemote = makeLabel("lblRemote", false);
    lblRemote->setText(tr("Requirements for Quorrin"));
    Image1 = makePicture("Image1", 128);
    lblRequired = makeLabel("lblRequired");
    lblRequired->setFixedWidth(440);
    lblRequired->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdNext = makeButton("cmdNext", tr("&Next"));
    cmdHelp = makeButton("cmdHelp", tr("&Help"));
    cmdExit = makeButton("cmdExit", tr("E&xit"));
    layOutTextPage(*this, lblRemote, Image1, lblRequired, {cmdHelp}, {cmdNext, cmdExit});

    connect(cmdNext, &QPushButton::clicked, this, &RequirementsPage::cmdNext_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &RequirementsPage::cmdHelp_Click);
    connect(cmdExit, &QPushButton::clicked, this, &RequirementsPage::cmdExit_Click);
}

void RequirementsPage::Form_Load() {
    AskExit = true;
    lblRequired->setText(
        tr("The following are required for remote calibration:\r\n\r\n"
           "*Weights - if calibrating scale using weights, it is required that you know the exact weight of object "
           "that you will be using. There is a weight requirement for different scale models. Click Help button to "
           "know more about this.\r\n\r\n"
           "*Gravity Factor - we have listed major countries and locations for you to choose from.  For best results, "
           "you can consult your local metrological station for your local gravity value. Provide your local gravity "
           "factor in units of m/s2.\r\n\r\n"
           "*Scale - make sure that your scale is capable of remote calibration. You will also need its RS-232 "
           "interface cable."));
    cmdNext->setFocus();
}

void RequirementsPage::cmdNext_Click() {
    moveTo(wizard().page<ReadScalePage>());
}

} // namespace quorrin
