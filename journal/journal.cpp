#include "journal/journal.h"

#include "journal/process_owner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <sqlite3.h>


namespace quorrin::journal {
namespace {

// Version 1. Frames hang off their run; a run's owner says which process holds it open.
constexpr const char* kSchemaV1 = R"sql(
CREATE TABLE runs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    started_utc TEXT NOT NULL,
    started_offset TEXT NOT NULL,
    ended_utc TEXT,
    ended_offset TEXT,
    program TEXT NOT NULL,
    version TEXT NOT NULL,
    device TEXT NOT NULL,
    serial TEXT NOT NULL,
    model TEXT NOT NULL,
    method TEXT NOT NULL,
    weight_g INTEGER,
    gravity REAL,
    place TEXT,
    country TEXT,
    location TEXT,
    outcome TEXT NOT NULL,
    cause TEXT NOT NULL DEFAULT '',
    owner TEXT NOT NULL
);
CREATE INDEX runs_serial ON runs (serial, started_utc);
CREATE TABLE frames (
    run_id INTEGER NOT NULL REFERENCES runs (id),
    seq INTEGER NOT NULL,
    sent_utc TEXT NOT NULL,
    hex TEXT NOT NULL,
    reply TEXT NOT NULL,
    PRIMARY KEY (run_id, seq)
);
PRAGMA user_version = 1;
)sql";

constexpr const char* kRunColumns =
    "id, started_utc, started_offset, ended_utc, ended_offset, program, version, device, serial, model, method, "
    "weight_g, gravity, place, country, location, outcome, cause";

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }
    bool ok() const { return rc_ == SQLITE_OK; }
    sqlite3_stmt* get() const { return stmt_; }

    void bind(int i, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(stmt_, i, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, qint64 value) { sqlite3_bind_int64(stmt_, i, value); }
    void bind(int i, std::optional<int> value) {
        value ? sqlite3_bind_int(stmt_, i, *value) : sqlite3_bind_null(stmt_, i);
    }
    void bind(int i, std::optional<double> value) {
        value ? sqlite3_bind_double(stmt_, i, *value) : sqlite3_bind_null(stmt_, i);
    }
    QString text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt_, col)) : QString();
    }
    bool isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

JournalRecord ReadRun(const Statement& s) {
    JournalRecord r;
    r.id = sqlite3_column_int64(s.get(), 0);
    r.startedUtc = s.text(1);
    r.startedOffset = s.text(2);
    r.endedUtc = s.text(3);
    r.endedOffset = s.text(4);
    r.run.program = s.text(5);
    r.run.version = s.text(6);
    r.run.device = s.text(7);
    r.run.serial = s.text(8);
    r.run.model = s.text(9);
    r.run.method = s.text(10);
    if (!s.isNull(11))
        r.run.weightGrams = sqlite3_column_int(s.get(), 11);
    if (!s.isNull(12))
        r.run.gravity = sqlite3_column_double(s.get(), 12);
    r.run.place = s.text(13);
    r.run.country = s.text(14);
    r.run.location = s.text(15);
    r.outcome = s.text(16);
    r.cause = s.text(17);
    return r;
}

} // namespace

Journal::Journal(WallClock wallClock) : wallClock_(std::move(wallClock)) {
    if (!wallClock_)
        wallClock_ = [] { return QDateTime::currentDateTime(); };
}

Journal::~Journal() {
    sqlite3_close_v2(db_);
}

QString Journal::describe() const {
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
}

bool Journal::exec(const char* sql, QString* error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    *error = message ? QString::fromUtf8(message) : describe();
    sqlite3_free(message);
    return false;
}

bool Journal::open(const QString& path, QString* error) {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    path_ = path;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("%1: cannot create the folder").arg(folder);
        return false;
    }
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        *error = path + QStringLiteral(": ") + describe();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    QString why;
    if (!exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;", &why) ||
        !migrate(&why) || !markInterrupted(&why)) {
        *error = path + QStringLiteral(": ") + why;
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

// One write transaction, taken at once (BEGIN IMMEDIATE) so that two programs never deadlock on an
// upgrade; when another program holds the file past the busy time-out, the whole transaction is tried again.
bool Journal::write(const std::function<bool(QString*)>& body, QString* error) {
    if (!db_) {
        *error = QStringLiteral("the journal is not open");
        return false;
    }
    for (int attempt = 0;; ++attempt) {
        QString why;
        int code = SQLITE_OK;
        if (exec("BEGIN IMMEDIATE", &why)) {
            if (body(&why) && exec("COMMIT", &why))
                return true;
            code = sqlite3_errcode(db_) & 0xff;
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        } else {
            code = sqlite3_errcode(db_) & 0xff;
        }
        if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) || attempt >= kBusyRetries) {
            *error = why;
            return false;
        }
    }
}

bool Journal::migrate(QString* error) {
    return write(
        [this](QString* why) {
            Statement version(db_, "PRAGMA user_version");
            if (!version.ok() || sqlite3_step(version.get()) != SQLITE_ROW) {
                *why = describe();
                return false;
            }
            const int current = sqlite3_column_int(version.get(), 0);
            if (current > kSchemaVersion) {
                *why = QStringLiteral("made by a newer Quorrin (schema %1, this one knows %2)")
                           .arg(current)
                           .arg(kSchemaVersion);
                return false;
            }
            // Later versions add their steps here, each from the one before.
            return current >= 1 || exec(kSchemaV1, why);
        },
        error);
}

bool Journal::markInterrupted(QString* error) {
    return write(
        [this](QString* why) {
            Statement open(db_, "SELECT id, owner FROM runs WHERE outcome = 'running'");
            if (!open.ok()) {
                *why = describe();
                return false;
            }
            std::vector<qint64> gone;
            while (sqlite3_step(open.get()) == SQLITE_ROW) {
                if (!ProcessOwnerAlive(open.text(1)))
                    gone.push_back(sqlite3_column_int64(open.get(), 0));
            }
            Statement mark(db_, "UPDATE runs SET outcome = 'interrupted', "
                                "cause = 'the program stopped before the run ended' WHERE id = ?1");
            if (!mark.ok()) {
                *why = describe();
                return false;
            }
            for (qint64 id : gone) {
                mark.bind(1, id);
                if (sqlite3_step(mark.get()) != SQLITE_DONE) {
                    *why = describe();
                    return false;
                }
                sqlite3_reset(mark.get());
            }
            return true;
        },
        error);
}

std::optional<qint64> Journal::begin(const JournalRun& run, QString* error, const QDateTime& at) {
    qint64 id = 0;
    const QDateTime now = at.isValid() ? at : wallClock_();
    const bool ok = write(
        [&](QString* why) {
            Statement s(db_, "INSERT INTO runs (started_utc, started_offset, program, version, device, serial, "
                             "model, method, weight_g, gravity, place, country, location, outcome, owner) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, 'running', ?14)");
            if (!s.ok()) {
                *why = describe();
                return false;
            }
            s.bind(1, UtcText(now));
            s.bind(2, OffsetText(now));
            s.bind(3, run.program);
            s.bind(4, run.version);
            s.bind(5, run.device);
            s.bind(6, run.serial);
            s.bind(7, run.model);
            s.bind(8, run.method);
            s.bind(9, run.weightGrams);
            s.bind(10, run.gravity);
            s.bind(11, run.place);
            s.bind(12, run.country);
            s.bind(13, run.location);
            s.bind(14, CurrentProcessOwner());
            if (sqlite3_step(s.get()) != SQLITE_DONE) {
                *why = describe();
                return false;
            }
            id = sqlite3_last_insert_rowid(db_);
            return true;
        },
        error);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

bool Journal::addFrame(qint64 id, const JournalFrame& frame, QString* error) {
    return write(
        [&](QString* why) {
            Statement s(db_, "INSERT INTO frames (run_id, seq, sent_utc, hex, reply) "
                             "VALUES (?1, (SELECT COUNT(*) FROM frames WHERE run_id = ?1), ?2, ?3, ?4)");
            if (!s.ok()) {
                *why = describe();
                return false;
            }
            s.bind(1, id);
            s.bind(2, UtcText(frame.sent.isValid() ? frame.sent : wallClock_()));
            s.bind(3, frame.hex);
            s.bind(4, frame.reply);
            if (sqlite3_step(s.get()) != SQLITE_DONE) {
                *why = describe();
                return false;
            }
            return true;
        },
        error);
}

bool Journal::finish(qint64 id, const QString& outcome, const QString& cause, QString* error, const QDateTime& at) {
    const QDateTime now = at.isValid() ? at : wallClock_();
    return write(
        [&](QString* why) {
            Statement s(db_, "UPDATE runs SET ended_utc = ?2, ended_offset = ?3, outcome = ?4, cause = ?5 "
                             "WHERE id = ?1 AND outcome = 'running'");
            if (!s.ok()) {
                *why = describe();
                return false;
            }
            s.bind(1, id);
            s.bind(2, UtcText(now));
            s.bind(3, OffsetText(now));
            s.bind(4, outcome);
            s.bind(5, cause);
            if (sqlite3_step(s.get()) != SQLITE_DONE) {
                *why = describe();
                return false;
            }
            if (sqlite3_changes(db_) != 1) {
                *why = QStringLiteral("record %1 is not open").arg(id);
                return false;
            }
            return true;
        },
        error);
}

bool Journal::loadFrames(JournalRecord& record, QString* error) {
    Statement s(db_, "SELECT sent_utc, hex, reply FROM frames WHERE run_id = ?1 ORDER BY seq");
    if (!s.ok()) {
        *error = describe();
        return false;
    }
    s.bind(1, record.id);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        JournalFrame f;
        f.sent = QDateTime::fromString(s.text(0), Qt::ISODateWithMs);
        f.hex = s.text(1);
        f.reply = s.text(2);
        record.frames.push_back(f);
    }
    if (rc != SQLITE_DONE) {
        *error = describe();
        return false;
    }
    return true;
}

std::optional<std::vector<JournalRecord>> Journal::list(const JournalFilter& filter, QString* error) {
    if (!db_) {
        *error = QStringLiteral("the journal is not open");
        return std::nullopt;
    }
    const QByteArray sql = QByteArray("SELECT ") + kRunColumns +
                           " FROM runs WHERE (?1 = '' OR serial = ?1) AND (?2 = '' OR started_utc >= ?2) "
                           "ORDER BY started_utc DESC, id DESC";
    Statement s(db_, sql.constData());
    if (!s.ok()) {
        *error = describe();
        return std::nullopt;
    }
    s.bind(1, filter.serial);
    s.bind(2, filter.since ? UtcText(*filter.since) : QString());
    std::vector<JournalRecord> out;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        out.push_back(ReadRun(s));
    if (rc != SQLITE_DONE) {
        *error = describe();
        return std::nullopt;
    }
    for (JournalRecord& r : out) {
        if (!loadFrames(r, error))
            return std::nullopt;
    }
    return out;
}

std::optional<JournalRecord> Journal::record(qint64 id, QString* error) {
    if (!db_) {
        *error = QStringLiteral("the journal is not open");
        return std::nullopt;
    }
    const QByteArray sql = QByteArray("SELECT ") + kRunColumns + " FROM runs WHERE id = ?1";
    Statement s(db_, sql.constData());
    if (!s.ok()) {
        *error = describe();
        return std::nullopt;
    }
    s.bind(1, id);
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE) {
        error->clear();
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
        *error = describe();
        return std::nullopt;
    }
    JournalRecord r = ReadRun(s);
    if (!loadFrames(r, error))
        return std::nullopt;
    return r;
}

QString UtcText(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QString OffsetText(const QDateTime& time) {
    const int seconds = time.timeSpec() == Qt::UTC ? time.toLocalTime().offsetFromUtc() : time.offsetFromUtc();
    const int minutes = (seconds < 0 ? -seconds : seconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString LocalText(const QString& utc, const QString& offset) {
    const QDateTime t = QDateTime::fromString(utc, Qt::ISODateWithMs);
    if (!t.isValid())
        return {};
    int seconds = 0;
    if (offset.size() == 6) {
        seconds = (offset.mid(1, 2).toInt() * 60 + offset.mid(4, 2).toInt()) * 60;
        if (offset.startsWith(QLatin1Char('-')))
            seconds = -seconds;
    }
    return t.toOffsetFromUtc(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + offset;
}

QString ValueText(const JournalRun& run) {
    if (run.weightGrams)
        return QStringLiteral("%1 g").arg(*run.weightGrams);
    if (run.gravity)
        return QStringLiteral("%1 m/s²").arg(*run.gravity, 0, 'f', 4);
    return {};
}

QString PlaceText(const JournalRun& run) {
    if (run.method != QLatin1String("gravity"))
        return {};
    QString named;
    if (!run.location.isEmpty() || !run.country.isEmpty()) {
        named = run.location.isEmpty() ? run.country
                : run.country.isEmpty() ? run.location
                                        : run.location + QStringLiteral(", ") + run.country;
    }
    if (run.place == place::kList)
        return named.isEmpty() ? QStringLiteral("from the list") : named + QStringLiteral(" (from the list)");
    if (named.isEmpty())
        return run.place;
    return named + QStringLiteral(" (") + run.place + QLatin1Char(')');
}

} // namespace quorrin::journal
