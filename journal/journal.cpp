#include "journal/journal.h"

#include "journal/process_owner.h"
#include "sqlite/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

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

using sqlite::Statement;

bool Bind(Statement& s, int i, const QString& text) {
    return s.bind(i, text.toStdString());
}

QString Text(const Statement& s, int column) {
    return s.isNull(column) ? QString() : QString::fromStdString(s.text(column));
}

JournalRecord ReadRun(const Statement& s) {
    JournalRecord r;
    r.id = s.integer64(0);
    r.startedUtc = Text(s, 1);
    r.startedOffset = Text(s, 2);
    r.endedUtc = Text(s, 3);
    r.endedOffset = Text(s, 4);
    r.run.program = Text(s, 5);
    r.run.version = Text(s, 6);
    r.run.device = Text(s, 7);
    r.run.serial = Text(s, 8);
    r.run.model = Text(s, 9);
    r.run.method = Text(s, 10);
    if (!s.isNull(11))
        r.run.weightGrams = s.integer(11);
    if (!s.isNull(12))
        r.run.gravity = s.real(12);
    r.run.place = Text(s, 13);
    r.run.country = Text(s, 14);
    r.run.location = Text(s, 15);
    r.outcome = Text(s, 16);
    r.cause = Text(s, 17);
    return r;
}

} // namespace

Journal::Journal(WallClock wallClock) : wallClock_(std::move(wallClock)), db_(std::make_unique<sqlite::Database>()) {
    if (!wallClock_)
        wallClock_ = [] { return QDateTime::currentDateTime(); };
}

Journal::~Journal() = default;

bool Journal::isOpen() const {
    return db_->isOpen();
}

QString Journal::describe() const {
    return QString::fromStdString(db_->describe());
}

bool Journal::exec(const char* sql, QString* error) {
    std::string why;
    if (db_->exec(sql, &why))
        return true;
    *error = QString::fromStdString(why);
    return false;
}

bool Journal::open(const QString& path, QString* error) {
    db_->close();
    path_ = path;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("%1: cannot create the folder").arg(folder);
        return false;
    }
    std::string failure;
    if (!db_->open(QFile::encodeName(path).toStdString(),
                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, kBusyTimeoutMs, &failure)) {
        *error = path + QStringLiteral(": ") + QString::fromStdString(failure);
        return false;
    }
    QString why;
    if (!exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;", &why) || !migrate(&why) ||
        !markInterrupted(&why)) {
        *error = path + QStringLiteral(": ") + why;
        db_->close();
        return false;
    }
    return true;
}

// One write transaction, taken at once (BEGIN IMMEDIATE) so that two programs never deadlock on an
// upgrade; when another program holds the file past the busy time-out, the whole transaction is tried again.
bool Journal::write(const std::function<bool(QString*)>& body, QString* error) {
    if (!db_->isOpen()) {
        *error = QStringLiteral("the journal is not open");
        return false;
    }
    for (int attempt = 0;; ++attempt) {
        QString why;
        int code = SQLITE_OK;
        if (exec("BEGIN IMMEDIATE", &why)) {
            if (body(&why) && exec("COMMIT", &why))
                return true;
            code = db_->errorCode();
            std::string ignored;
            db_->exec("ROLLBACK", &ignored);
        } else {
            code = db_->errorCode();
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
            Statement version(*db_, "PRAGMA user_version");
            if (!version.ok() || version.step() != SQLITE_ROW) {
                *why = describe();
                return false;
            }
            const int current = version.integer(0);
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
            Statement open(*db_, "SELECT id, owner FROM runs WHERE outcome = 'running'");
            if (!open.ok()) {
                *why = describe();
                return false;
            }
            std::vector<qint64> gone;
            while (open.step() == SQLITE_ROW) {
                if (!ProcessOwnerAlive(Text(open, 1)))
                    gone.push_back(open.integer64(0));
            }
            Statement mark(*db_, "UPDATE runs SET outcome = 'interrupted', "
                                 "cause = 'the program stopped before the run ended' WHERE id = ?1");
            if (!mark.ok()) {
                *why = describe();
                return false;
            }
            for (qint64 id : gone) {
                mark.bind(1, id);
                if (mark.step() != SQLITE_DONE) {
                    *why = describe();
                    return false;
                }
                mark.reset();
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
            Statement s(*db_, "INSERT INTO runs (started_utc, started_offset, program, version, device, serial, "
                              "model, method, weight_g, gravity, place, country, location, outcome, owner) "
                              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, 'running', ?14)");
            if (!s.ok()) {
                *why = describe();
                return false;
            }
            Bind(s, 1, UtcText(now));
            Bind(s, 2, OffsetText(now));
            Bind(s, 3, run.program);
            Bind(s, 4, run.version);
            Bind(s, 5, run.device);
            Bind(s, 6, run.serial);
            Bind(s, 7, run.model);
            Bind(s, 8, run.method);
            s.bind(9, run.weightGrams);
            s.bind(10, run.gravity);
            Bind(s, 11, run.place);
            Bind(s, 12, run.country);
            Bind(s, 13, run.location);
            Bind(s, 14, CurrentProcessOwner());
            if (s.step() != SQLITE_DONE) {
                *why = describe();
                return false;
            }
            id = db_->lastInsertRowid();
            return true;
        },
        error);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

bool Journal::addFrame(qint64 id, const JournalFrame& frame, QString* error) {
    return write(
        [&](QString* why) {
            Statement s(*db_, "INSERT INTO frames (run_id, seq, sent_utc, hex, reply) "
                              "VALUES (?1, (SELECT COUNT(*) FROM frames WHERE run_id = ?1), ?2, ?3, ?4)");
            if (!s.ok()) {
                *why = describe();
                return false;
            }
            s.bind(1, id);
            Bind(s, 2, UtcText(frame.sent.isValid() ? frame.sent : wallClock_()));
            Bind(s, 3, frame.hex);
            Bind(s, 4, frame.reply);
            if (s.step() != SQLITE_DONE) {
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
            Statement s(*db_, "UPDATE runs SET ended_utc = ?2, ended_offset = ?3, outcome = ?4, cause = ?5 "
                              "WHERE id = ?1 AND outcome = 'running'");
            if (!s.ok()) {
                *why = describe();
                return false;
            }
            s.bind(1, id);
            Bind(s, 2, UtcText(now));
            Bind(s, 3, OffsetText(now));
            Bind(s, 4, outcome);
            Bind(s, 5, cause);
            if (s.step() != SQLITE_DONE) {
                *why = describe();
                return false;
            }
            if (db_->changes() != 1) {
                *why = QStringLiteral("record %1 is not open").arg(id);
                return false;
            }
            return true;
        },
        error);
}

bool Journal::loadFrames(JournalRecord& record, QString* error) {
    Statement s(*db_, "SELECT sent_utc, hex, reply FROM frames WHERE run_id = ?1 ORDER BY seq");
    if (!s.ok()) {
        *error = describe();
        return false;
    }
    s.bind(1, record.id);
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        JournalFrame f;
        f.sent = QDateTime::fromString(Text(s, 0), Qt::ISODateWithMs);
        f.hex = Text(s, 1);
        f.reply = Text(s, 2);
        record.frames.push_back(f);
    }
    if (rc != SQLITE_DONE) {
        *error = describe();
        return false;
    }
    return true;
}

std::optional<std::vector<JournalRecord>> Journal::list(const JournalFilter& filter, QString* error) {
    if (!db_->isOpen()) {
        *error = QStringLiteral("the journal is not open");
        return std::nullopt;
    }
    const QByteArray sql = QByteArray("SELECT ") + kRunColumns +
                           " FROM runs WHERE (?1 = '' OR serial = ?1) AND (?2 = '' OR started_utc >= ?2) "
                           "ORDER BY started_utc DESC, id DESC";
    Statement s(*db_, sql.constData());
    if (!s.ok()) {
        *error = describe();
        return std::nullopt;
    }
    Bind(s, 1, filter.serial);
    Bind(s, 2, filter.since ? UtcText(*filter.since) : QString());
    std::vector<JournalRecord> out;
    int rc;
    while ((rc = s.step()) == SQLITE_ROW)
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
    if (!db_->isOpen()) {
        *error = QStringLiteral("the journal is not open");
        return std::nullopt;
    }
    const QByteArray sql = QByteArray("SELECT ") + kRunColumns + " FROM runs WHERE id = ?1";
    Statement s(*db_, sql.constData());
    if (!s.ok()) {
        *error = describe();
        return std::nullopt;
    }
    s.bind(1, id);
    const int rc = s.step();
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

namespace {

// A place word as stored in the journal, in the language of the program's texts.
QString PlaceWord(const QString& place) {
    if (place == place::kTyped)
        return QCoreApplication::translate("Journal", "typed");
    if (place == place::kComputed)
        return QCoreApplication::translate("Journal", "computed from latitude and height");
    return place;
}

} // namespace

QString PlaceText(const JournalRun& run) {
    if (run.method != QLatin1String("gravity"))
        return {};
    QString named;
    if (!run.location.isEmpty() || !run.country.isEmpty()) {
        named = run.location.isEmpty()  ? run.country
                : run.country.isEmpty() ? run.location
                                        : run.location + QStringLiteral(", ") + run.country;
    }
    if (run.place == place::kList)
        return named.isEmpty() ? QCoreApplication::translate("Journal", "from the list")
                               : QCoreApplication::translate("Journal", "%1 (from the list)").arg(named);
    if (named.isEmpty())
        return PlaceWord(run.place);
    return QStringLiteral("%1 (%2)").arg(named, PlaceWord(run.place));
}

} // namespace quorrin::journal
