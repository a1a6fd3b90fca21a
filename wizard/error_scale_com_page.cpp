#include "wizard/error_scale_com_page.h"

#include "scale/calibration_run.h"
#include "wizard/look.h"
#include "wizard/read_scale_page.h"
#include "wizard/scale_data_page.h"
#include "wizard/wizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorrin {

ErrorScaleComPage::ErrorScaleComPage(Wizard& wizard) : Page(wizard, kName, tr("Error Communicating with the Scale")) {
    lblFailed = makeLabel("lblFailed");
    lblFailed->setText(scale::texts::Tr(scale::texts::kScaleError));
    lblFailed->setFixedWidth(420);
    lblCause = makeLabel("lblCause");
    lblCause->setFixedWidth(420);
    lblCause->setTextInteractionFlags(Qt::TextSelectableByMouse); // so a command in it can be copied
    cmdRetry = makeButton("cmdRetry", tr("&Retry"));
    cmdExit = makeButton("cmdExit", tr("E&xit"));

    auto* text = new QVBoxLayout;
    text->setSpacing(10);
    text->addWidget(lblFailed);
    text->addWidget(lblCause);
    text->addStretch();
    auto* body = new QHBoxLayout;
    body->setSpacing(20);
    body->addWidget(makePicture("Image1", 64), 0, Qt::AlignTop);
    body->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRetry);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSpacing(14);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(cmdRetry, &QPushButton::clicked, this, &ErrorScaleComPage::cmdRetry_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ErrorScaleComPage::cmdExit_Click);
}

void ErrorScaleComPage::Form_Load() {
    setBusy(false);
    AskExit = true;
}

void ErrorScaleComPage::showOver(Page& failing, const QString& cause) {
    lblCause->setText(cause);
    lblCause->setVisible(!cause.isEmpty());
    if (!isOpen())
        placeOver(&failing);
    adjustSize();
    open();
}

void ErrorScaleComPage::cmdRetry_Click() {
    AskExit = false;
    setBusy(true);
    ReadScalePage& readScale = wizard().page<ReadScalePage>();
    ScaleDataPage& scaleData = wizard().page<ScaleDataPage>();
    // The failing page opens first (it may have been closed meanwhile), so that closing this page never
    // leaves the program without a window, which would end it.
    if (readScale.ErrorPort) {
        // Step 1 failed: repeat its Next, which repeats discovery. When the user has left step 1 meanwhile,
        // it opens afresh and waits for a model to be picked.
        const bool wasOpen = readScale.isOpen();
        readScale.open();
        unload();
        if (wasOpen && !wizard().hasEnded())
            readScale.cmdNext_Click();
        // One failed step is retried at a time: never a discovery and a calibration on the one link.
        return;
    }
    if (wizard().session().ErrorWrite()) {
        // Closed meanwhile, the calibrate page loads again for the new run, showing the summary it had.
        const bool wasLoaded = scaleData.isLoaded();
        const QString serialLine = scaleData.lblSN2->text();
        const QString summary = scaleData.lblValues->text();
        scaleData.open();
        if (!wasLoaded)
            scaleData.FillLabels(serialLine, summary);
        if (isLoaded())
            unload();
        if (!wizard().hasEnded())
            scaleData.cmdNext_Click();
        return;
    }
    unload();
}

void ErrorScaleComPage::dismiss() {
    if (!isOpen())
        return;
    AskExit = false;
    unload();
}

void ErrorScaleComPage::cmdExit_Click() {
    AskExit = true;
    wizard().askQuit(*this); // the page stays open whatever the answer
}

void ErrorScaleComPage::Form_Unload(bool& cancel) {
    if (AskExit) {
        Page::Form_Unload(cancel);
        return;
    }
    wizard().page<ReadScalePage>().ErrorPort = false;
}

} // namespace quorrin
