#include "wizard/wizard.h"

#include "wizard/quit_page.h"
#include "wizard/startup_page.h"

#include <algorithm>

namespace quorrin {

Wizard::Wizard(Clock& clock, DialogService& dialogs, ConnectionProbe& probe, Settings settings)
    : clock_(clock), dialogs_(dialogs), probe_(probe), settings_(std::move(settings)),
      session_(std::make_unique<session::ScaleSession>(clock, QStringLiteral("quorrin"))),
      journal_(std::make_unique<session::JournalRecorder>(
          *session_, settings_.journalOff() ? Settings::kJournalOff : settings_.journalPath())) {
    // Queued: the message comes after the run has finished with its own pages and messages, not inside it.
    connect(
        journal_.get(), &session::JournalRecorder::problemAfterRun, this,
        [this](const QString& text) {
            if (!ended_)
                dialogs_.showMessage({kJournalWarningTitle, text, MessageIcon::Warning});
        },
        Qt::QueuedConnection);
}

Wizard::~Wizard() {
    // Pages go without their unload handlers, newest first, as at the end of the program.
    ended_ = true;
    // The run talks to the calibrate page: it goes first.
    session_.reset();
    journal_.reset(); // after the session, which records a run it abandons as it goes
    while (!pages_.empty())
        pages_.pop_back();
}

Page* Wizard::findPage(const QString& name) const {
    const auto it = std::find_if(pages_.begin(), pages_.end(),
                                 [&](const std::unique_ptr<Page>& p) { return p->objectName() == name; });
    return it == pages_.end() ? nullptr : it->get();
}

void Wizard::adopt(std::unique_ptr<Page> page) {
    pages_.push_back(std::move(page));
}

void Wizard::start() {
    page<StartUpPage>().open();
}

bool Wizard::askQuit(Page& owner) {
    if (ended_)
        return true;
    return page<QuitPage>().ask(owner);
}

void Wizard::endProgram(int exitCode) {
    if (ended_)
        return;
    ended_ = true;
    exitCode_ = exitCode;
    for (const auto& page : pages_) {
        page->stopTimers();
        page->hide();
    }
    emit ended(exitCode);
}

bool Wizard::anyPageOpen() const {
    return std::any_of(pages_.begin(), pages_.end(), [](const std::unique_ptr<Page>& p) { return p->isOpen(); });
}

void Wizard::notePageOpened(Page& page) {
    emit pageOpened(page.objectName());
}

void Wizard::notePageActivated(Page& page) {
    if (ended_ || &page == activePage_)
        return;
    activePage_ = &page;
    page.runActivate();
}

void Wizard::notePageClosed(Page& page) {
    if (activePage_ == &page)
        activePage_ = nullptr; // opened again later, it becomes active anew
    emit pageClosed(page.objectName());
    // The run ends by itself when its last window closes.
    if (!ended_ && !anyPageOpen())
        endProgram(0);
}

} // namespace quorrin
