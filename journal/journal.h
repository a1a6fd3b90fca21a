#pragma once
// The calibration journal: one record per calibration run that sends a command to a scale, in an SQLite
// file (WAL, synchronous FULL, schema version in user_version). A record is written when the run starts,
// gets one row per frame sent, and is completed when the run ends. A record still open whose program is
// gone (killed, crashed, power cut) becomes "interrupted" the next time any program opens the journal;
// one whose program still runs (a second program calibrating another scale) is left alone.
//
// Times are UTC in ISO 8601 with milliseconds ("2026-12-13T05:03:06.123Z"), each with the local offset
// of that moment ("+01:00").
//
// Every call says whether it worked and why not; nothing here throws, and the callers never let a
// failure here change a calibration.

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorrin::sqlite {
class Database;
}

namespace quorrin::journal {

// The words stored in the outcome column.
namespace outcome {
inline const QString kRunning = QStringLiteral("running"); // open; its program still runs
inline const QString kSuccess = QStringLiteral("success");
inline const QString kFailed = QStringLiteral("failed");
inline const QString kAbandoned = QStringLiteral("abandoned");     // page closed or program quit mid-run
inline const QString kInterrupted = QStringLiteral("interrupted"); // found open after its program died
} // namespace outcome

// Where a gravity value came from, as stored in the place column.
namespace place {
inline const QString kList = QStringLiteral("list"); // country and location picked from the gravity list
inline const QString kTyped = QStringLiteral("typed");
inline const QString kComputed = QStringLiteral("computed from latitude and height");
} // namespace place

// What a run starts with.
struct JournalRun {
    QString program; // "wizard" or "terminal"
    QString version;
    QString device;
    QString serial;
    QString model;                    // the model row ("USA", "Switzerland", ...)
    QString method;                   // "weights" or "gravity"
    std::optional<int> weightGrams;   // weights
    std::optional<double> gravity;    // gravity in m/s2, as the scale got it (units / 10000)
    QString place;                    // gravity: one of place::
    QString country;                  // gravity: the place, when one was named
    QString location;
};

struct JournalFrame {
    QDateTime sent; // when the frame was written to the link
    QString hex;    // "69 01 00 00 07 D0 2C 4F"
    QString reply;  // "accepted", "refused", "status 7", "no answer", "link failed: ..."
};

struct JournalRecord {
    qint64 id = 0;
    QString startedUtc;
    QString startedOffset;
    QString endedUtc; // empty while open
    QString endedOffset;
    JournalRun run;
    QString outcome;
    QString cause; // failed: the cause shown to the user
    std::vector<JournalFrame> frames;
};

struct JournalFilter {
    QString serial;              // empty: every scale
    std::optional<QDateTime> since; // runs started at or after
};

class Journal {
public:
    static constexpr int kSchemaVersion = 1;
    static constexpr int kBusyTimeoutMs = 5000;
    static constexpr int kBusyRetries = 3; // after the busy time-out, whole transactions are tried again

    // The wall clock the records' times come from.
    using WallClock = std::function<QDateTime()>;

    explicit Journal(WallClock wallClock = {});
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Opens the file, creating it and its folder on first use, brings the schema up to date and marks
    // the open records of programs that are gone as interrupted.
    bool open(const QString& path, QString* error);
    bool isOpen() const;
    QString path() const { return path_; }

    // A new open record; its id. at: when the run started (invalid: now by the wall clock).
    std::optional<qint64> begin(const JournalRun& run, QString* error, const QDateTime& at = {});
    bool addFrame(qint64 id, const JournalFrame& frame, QString* error);
    // outcome: one of outcome:: (not kRunning); cause: the failure's text, else empty.
    bool finish(qint64 id, const QString& outcome, const QString& cause, QString* error, const QDateTime& at = {});

    // Newest first.
    std::optional<std::vector<JournalRecord>> list(const JournalFilter& filter, QString* error);
    // nullopt with an empty error: there is no such record.
    std::optional<JournalRecord> record(qint64 id, QString* error);

private:
    bool exec(const char* sql, QString* error);
    bool write(const std::function<bool(QString*)>& body, QString* error);
    bool migrate(QString* error);
    bool markInterrupted(QString* error);
    bool loadFrames(JournalRecord& record, QString* error);
    QString describe() const;

    WallClock wallClock_;
    std::unique_ptr<sqlite::Database> db_; // always there; open or not
    QString path_;
};

// ISO 8601 in UTC with milliseconds, and the offset of the moment ("+01:00", "-05:30"): a time given in UTC
// is taken in the local time zone.
QString UtcText(const QDateTime& time);
QString OffsetText(const QDateTime& time);
// A stored time shown in the offset it was recorded with: "2026-12-13 06:03:06 +01:00".
QString LocalText(const QString& utc, const QString& offset);

// "2000 g" or "9.8123 m/s²", and for gravity where it came from:
// "Berlin, Germany (from the list)", "Berlin, Germany (typed)", "typed", "computed from latitude and height".
QString ValueText(const JournalRun& run);
QString PlaceText(const JournalRun& run);

} // namespace quorrin::journal
