#pragma once
// A step page of the wizard (steps 1 to 5): a Page with Back, Help, Exit and Next, Help alone on the left,
// Back, Next and Exit on the right.

#include "wizard/page.h"

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace quorrin {

class StepPage : public Page {
    Q_OBJECT
public:
    using Page::Page;

    QPushButton* cmdBack = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdNext = nullptr;

protected:
    // Makes the four buttons in the page's look, in the order Back, Help, Exit, Next (their keyboard order
    // unless the page sets its own), and connects them: Help and Exit to the usual handlers, Back and Next
    // to the page's.
    void makeStepButtons(std::function<void()> back, std::function<void()> next);
    // The text area beside the picture: a column without margins, this far between its rows. *text gets its
    // widget, for layOutStepPage.
    QVBoxLayout* makeTextColumn(int spacing, QWidget** text);
    // The page's layout: the heading over the picture and the text, the buttons under them.
    void layOutStepPage(QLabel* heading, QWidget* text);
};

} // namespace quorrin
