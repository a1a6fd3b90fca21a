#include "wizard/help_page.h"

#include "wizard/command_line.h"
#include "wizard/look.h"
#include "wizard/wizard.h"

#include <QLabel>
#include <QPushButton>

namespace quorrin {

HelpPage::HelpPage(Wizard& wizard) : Page(wizard, kName, tr("Quorrin Help")) {
    lblRemote = makeLabel("lblRemote", false);
    Image1 = makePicture("Image1", 96);
    lblHelp = makeLabel("lblHelp");
    lblHelp->setFixedWidth(620);
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdClose = makeButton("cmdClose", tr("&Close"));
    layOutTextPage(*this, lblRemote, Image1, lblHelp, {}, {cmdClose});
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
}

void HelpPage::Form_Load() {
    MainLabel = versionText();
    lblRemote->setText(MainLabel);
    lblHelp->setText(
        tr("How Remote Calibration Works\r\n"
           "\r\n"
           "There are two options to perform remote calibration on your scale.\r\n"
           "You can 1.) use standard weights or objects to adjust weight reading of scale or 2.) adjust your "
           "scale to your local gravity factor.\r\n"
           "\r\n"
           "The first option requires you to have objects that weigh between the range allowed for your scale. "
           "It is also required that you know the exact weight of the objects to be used. You may also choose "
           "to use an object from our list. In this case, we do not require you to know the exact weight of "
           "these objects since we already defined them in the program. Make sure to use the correct objects "
           "and give us the exact weight if necessary.\r\n"
           "\r\n"
           "On the other hand, you may also choose to adjust your scale reading according to your local gravity "
           "factor or gravity data. Gravity plays role in scale weight reading. It determines how much force is "
           "exerted by the object in the scale - this is the weight of the object. We have listed major cities "
           "and locations for you to choose from.  If your location is not in our list, you can consult your "
           "local metrological station to provide you with the correct value or from our list, choose the "
           "nearest location to yours.\r\n"
           "\r\n"
           "Before doing remote calibration, check that you have all the requirements.\r\n"
           "\r\n"
           "Weight Requirements for Remote Calibration\r\n"
           "\r\n"
           "When doing remote calibration using weights, make sure that the weight of the object that you will "
           "be using meets the requirement for your scale.\r\n"
           "For Orvane scales with a 5-kg capacity, use an object that weighs between 1,250 to 5,000 grams.\r\n"
           "For other postal scales with a 2-kg capacity,  use an object that weighs between 500 to 2,000 "
           "grams.\r\n"
           "For postal scales with a 3-kg capacity, use an object that weighs between 750 to 3,000 grams.\r\n"
           "Exact weight of the object must be use in the program to ensure more accurate calibration results."));
    cmdClose->setFocus();
}

} // namespace quorrin
