#include "wizard/read_scale_page.h"

#include "wizard/look.h"
#include "wizard/requirements_page.h"
#include "wizard/wizard.h"

#include <QLabel>
#include <QPushButton>

namespace quorrin {

ReadScalePage::ReadScalePage(Wizard& wizard)
    : Page(wizard, kName, QStringLiteral("Select Model and Connect Scale to PC")) {
    lblStep = makeLabel("lblStep", false);
    lblStep->setText(QStringLiteral("Step 1 of 5:  Select Scale Model and Connect Scale to Computer"));
    lblNotBuilt = makeLabel("lblNotBuilt");
    lblNotBuilt->setFixedWidth(420);
    lblNotBuilt->setText(QStringLiteral("This step is not built yet in this version of Quorrin."));
    cmdBack = makeButton("cmdBack", QStringLiteral("&Back"));
    cmdHelp = makeButton("cmdHelp", QStringLiteral("&Help"));
    cmdExit = makeButton("cmdExit", QStringLiteral("E&xit"));
    cmdNext = makeButton("cmdNext", QStringLiteral("&Next"));
    cmdNext->setEnabled(false);
    layOutTextPage(*this, lblStep, makePicture("Image1", 96), lblNotBuilt, {cmdHelp}, {cmdBack, cmdNext, cmdExit});

    connect(cmdBack, &QPushButton::clicked, this, &ReadScalePage::cmdBack_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &ReadScalePage::cmdHelp_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ReadScalePage::cmdExit_Click);
}

void ReadScalePage::Form_Load() {
    AskExit = true;
}

void ReadScalePage::cmdBack_Click() {
    moveTo(wizard().page<RequirementsPage>());
}

} // namespace quorrin
