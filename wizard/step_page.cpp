#include "wizard/step_page.h"

#include "wizard/look.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace quorrin {

void StepPage::makeStepButtons(std::function<void()> back, std::function<void()> next) {
    cmdBack = makeButton("cmdBack", tr("&Back"));
    cmdHelp = makeButton("cmdHelp", tr("&Help"));
    cmdExit = makeButton("cmdExit", tr("E&xit"));
    cmdNext = makeButton("cmdNext", tr("&Next"));
    connect(cmdNext, &QPushButton::clicked, this, std::move(next));
    connect(cmdBack, &QPushButton::clicked, this, std::move(back));
    connect(cmdHelp, &QPushButton::clicked, this, &StepPage::cmdHelp_Click);
    connect(cmdExit, &QPushButton::clicked, this, &StepPage::cmdExit_Click);
}

QVBoxLayout* StepPage::makeTextColumn(int spacing, QWidget** text) {
    *text = new QWidget(this);
    auto* column = new QVBoxLayout(*text);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

void StepPage::layOutStepPage(QLabel* heading, QWidget* text) {
    layOutTextPage(*this, heading, makePicture("Image1", 96), text, {cmdHelp}, {cmdBack, cmdNext, cmdExit});
}

} // namespace quorrin
