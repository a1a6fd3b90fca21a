#include "wizard/page.h"

#include "wizard/help_page.h"
#include "wizard/look.h"
#include "wizard/wizard.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>

#include <algorithm>

namespace quorrin {

namespace {

// A label whose height for a width is the height at the width it will really have: a layout asks for the
// width of its column, which a label of fixed width never gets, and would leave a wrapped text's last line
// cut off.
class PageLabel final : public QLabel {
public:
    using QLabel::QLabel;
    int heightForWidth(int width) const override { return QLabel::heightForWidth(std::min(width, maximumWidth())); }
};

} // namespace

Page::Page(Wizard& wizard, const char* name, const QString& caption) : QWidget(nullptr), wizard_(wizard) {
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    applyPageLook(*this);
}

Page::~Page() = default;

void Page::open() {
    if (wizard_.hasEnded())
        return;
    load();
    if (!loaded_ || wizard_.hasEnded())
        return;
    if (isVisible()) {
        raise();
    } else {
        if (!placed_) {
            adjustSize();
            QWidget* over = placeOver_;
            QRect area = over && over->isVisible() ? over->frameGeometry() : QRect();
            if (area.isEmpty()) {
                if (const QScreen* screen = QGuiApplication::primaryScreen())
                    area = screen->availableGeometry();
            }
            if (!area.isEmpty())
                move(area.center() - rect().center());
            placed_ = true;
        }
        show();
    }
    growToHeightForWidth();
    activateWindow();
    wizard_.notePageOpened(*this);
    // Showing makes it the active page even where the window system keeps the focus elsewhere.
    wizard_.notePageActivated(*this);
}

void Page::load() {
    if (loaded_ || wizard_.hasEnded())
        return;
    loaded_ = true;
    Form_Load();
}

bool Page::unload() {
    if (wizard_.hasEnded()) {
        hide();
        return true;
    }
    if (!loaded_) {
        hide();
        return true;
    }
    // A second close while this page's unload handler is still asking is refused; the first one decides.
    if (unloading_)
        return false;
    bool cancel = false;
    {
        QScopedValueRollback<bool> guard(unloading_, true);
        Form_Unload(cancel);
    }
    if (wizard_.hasEnded())
        return true;
    if (cancel)
        return false;
    loaded_ = false;
    hide();
    unsetCursor();
    wizard_.notePageClosed(*this);
    return true;
}

void Page::setBusy(bool busy) {
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void Page::Form_Unload(bool& cancel) {
    if (!AskExit)
        return;
    wizard_.askQuit(*this);
    cancel = true;
}

void Page::moveTo(Page& target) {
    target.open();
    AskExit = false;
    unload();
}

void Page::cmdExit_Click() {
    AskExit = true;
    unload();
}

void Page::cmdHelp_Click() {
    wizard_.page<HelpPage>().open();
}

QLabel* Page::makeLabel(const char* name, bool wordWrap) {
    auto* label = new PageLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(wordWrap);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* Page::makePicture(const char* name, int size) {
    auto* picture = new QLabel(this);
    picture->setObjectName(QLatin1String(name));
    picture->setTextFormat(Qt::PlainText);
    picture->setPixmap(drawLogo(size, devicePixelRatioF()));
    picture->setFixedSize(size, size);
    return picture;
}

QPushButton* Page::makeButton(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setMinimumWidth(90);
    return button;
}

Timer* Page::makeTimer() {
    timers_.push_back(wizard_.clock().createTimer());
    return timers_.back().get();
}

void Page::stopTimers() {
    for (const auto& timer : timers_)
        timer->setEnabled(false);
}

void Page::placeOver(QWidget* over) {
    placeOver_ = over;
    placed_ = false;
}

// A label that wraps needs the height its width gives it, which the window's size from its size hint can fall
// short of (a longer text, another language); the window grows to it as it opens rather than cutting lines
// off. Only as it opens: growing again at each later layout request would leave the window at a height
// that a control shown or hidden afterwards (Compute on the gravity page) changes, moving the others.
void Page::growToHeightForWidth() {
    QLayout* l = layout();
    if (!l || !l->hasHeightForWidth() || !isVisible())
        return;
    const int needed = l->totalHeightForWidth(width());
    if (needed > height())
        resize(width(), needed);
}

void Page::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isOpen())
        wizard_.notePageActivated(*this);
    QWidget::changeEvent(event);
}

void Page::closeEvent(QCloseEvent* event) {
    // The window never closes behind the page's back: unload() decides and hides it.
    event->ignore();
    unload();
}

} // namespace quorrin
