#pragma once
// Writes every calibration run of a ScaleSession into the calibration journal: the record when the run starts,
// a row per frame, the outcome when it ends. Neither the pages nor the terminal write records; they only hold
// one of these next to their session.
//
// The journal never stops or changes a calibration. When it cannot be opened or written, the run goes on
// unrecorded (or partly recorded) and problemAfterRun() is emitted once, after the run that met the problem
// ended; later runs of the same program stay quiet about it.
//
// The file is opened at the first run (so a program that never calibrates never creates it), and kept open.
// The last run is also kept in memory, so its certificate can be printed even when the journal failed.

#include "journal/journal.h"
#include "session/scale_session.h"

#include <QObject>

#include <optional>

namespace quorrin::session {

class JournalRecorder final : public QObject {
    Q_OBJECT
public:
    // path: the journal's file; Settings::kJournalOff ("off") records nothing.
    JournalRecorder(ScaleSession& session, QString path, QObject* parent = nullptr);
    // A run still open (the program ends without closing its session) is recorded as abandoned.
    ~JournalRecorder() override;

    bool off() const { return off_; }
    QString path() const { return path_; }
    // The last run, as recorded (id 0 when it is not in the journal); nullopt before the first run.
    const std::optional<journal::JournalRecord>& lastRun() const { return last_; }

    // The text a front end shows about a journal problem: "This calibration could not be recorded ...".
    static QString problemText(const QString& path, const QString& reason);

signals:
    // The run that just ended met a journal problem (the first one of this program). text: problemText().
    void problemAfterRun(const QString& text);

private:
    void onStarted(const RunStart& start);
    void onFrame(const scale::FrameRecord& frame);
    void onEnded(const RunEnd& end);
    void note(const QString& reason);

    journal::Journal journal_;
    QString path_;
    bool off_ = false;
    std::optional<journal::JournalRecord> last_;
    bool open_ = false;        // a run is going on (last_ is its record)
    bool recorded_ = false;    // the run has a record in the journal (last_->id)
    QString problem_;          // the first journal problem of the run going on
    bool told_ = false;        // problemAfterRun() has been emitted
};

// The words the journal keeps for what became of a frame: "accepted", "refused", "status 7", "no answer",
// "link lost", "not sent".
QString ReplyText(const scale::FrameRecord& frame);

} // namespace quorrin::session
