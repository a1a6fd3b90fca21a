#pragma once
// The wizard shell: one object per page kind for the whole run, the quit question, the end of the
// program. Pages reach the outside world (clock, dialogs, probe, settings) only through this object.

#include "common/clock.h"
#include "common/dialog_service.h"
#include "common/settings.h"
#include "session/journal_recorder.h"
#include "session/scale_session.h"
#include "wizard/connection_probe.h"
#include "wizard/page.h"

#include <QObject>

#include <memory>
#include <type_traits>
#include <vector>

namespace quorrin {

// The title of the message that says a calibration could not be recorded in the journal.
inline const QString kJournalWarningTitle = QStringLiteral("Calibration Journal");

class Wizard : public QObject {
    Q_OBJECT
public:
    Wizard(Clock& clock, DialogService& dialogs, ConnectionProbe& probe, Settings settings);
    ~Wizard() override;

    Clock& clock() const { return clock_; }
    DialogService& dialogs() const { return dialogs_; }
    ConnectionProbe& probe() const { return probe_; }
    const Settings& settings() const { return settings_; }
    // The scale session: the serial link, discovery and the calibration run, handed to the pages.
    session::ScaleSession& session() const { return *session_; }
    // The last calibration run as the journal recorded it (also when the journal is off or failing), for its
    // certificate; nullopt before the first run.
    const std::optional<journal::JournalRecord>& lastRun() const { return journal_->lastRun(); }

    // The page of kind P (P::kName is its page name, e.g. "frmHelp"), created at its first reference and
    // kept until the wizard goes. Referring to a page neither loads nor shows it.
    template <class P> P& page() {
        static_assert(std::is_base_of_v<Page, P>, "pages derive from Page");
        if (Page* existing = findPage(QLatin1String(P::kName))) {
            P* typed = dynamic_cast<P*>(existing);
            Q_ASSERT_X(typed, "Wizard::page", "two page classes share one page name");
            return *typed;
        }
        auto created = std::make_unique<P>(*this);
        P& ref = *created;
        adopt(std::move(created));
        return ref;
    }
    // A page already created, by page name; null when nothing has referred to it yet.
    Page* findPage(const QString& name) const;

    // Opens frmStartUp; its timer does the rest.
    void start();

    // frmQuit, modal, owned by `owner`. Returns when it has closed; true when the user chose Yes and the
    // program has ended. While one question is open a second one is not asked (returns false at once).
    bool askQuit(Page& owner);

    // Ends the program at once: every page is hidden without its unload handler, page timers stop, later
    // opens and loads do nothing, and ended() tells the application to leave its event loops.
    void endProgram(int exitCode);
    bool hasEnded() const { return ended_; }
    int exitCode() const { return exitCode_; }

    // True while any page is on screen.
    bool anyPageOpen() const;

    // Called by Page; not for page code.
    void notePageOpened(Page& page);
    void notePageClosed(Page& page);
    void notePageActivated(Page& page);

signals:
    void pageOpened(const QString& name);
    void pageClosed(const QString& name);
    void ended(int exitCode);

private:
    void adopt(std::unique_ptr<Page> page);

    Clock& clock_;
    DialogService& dialogs_;
    ConnectionProbe& probe_;
    Settings settings_;
    std::vector<std::unique_ptr<Page>> pages_; // in creation order
    std::unique_ptr<session::ScaleSession> session_;
    // Writes the session's runs into the calibration journal; a journal problem is told once, after the run.
    std::unique_ptr<session::JournalRecorder> journal_;
    Page* activePage_ = nullptr; // the page that last became active; message boxes and other programs don't count
    bool ended_ = false;
    int exitCode_ = 0;
};

} // namespace quorrin
