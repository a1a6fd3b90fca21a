#include "service/sqlite_store.h"

#include "service/list_admin.h"
#include "service/place_names.h"
#include "sqlite/database.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace quorrin::service {
namespace {

using sqlite::Database;
using sqlite::Reset;
using sqlite::Statement;

// Value is the gravity in units of 0.0001 m/s2; the *Key columns hold FoldKey() of their names and carry
// the uniqueness, so the check cannot race. AddedAt (UTC, ISO 8601) and AddedFrom (the client's address)
// are unknown (NULL) for rows older than these columns.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS GravityList (
    Id INTEGER PRIMARY KEY,
    Location TEXT NOT NULL,
    Value INTEGER NOT NULL,
    Country TEXT NOT NULL,
    LocationKey TEXT NOT NULL,
    CountryKey TEXT NOT NULL,
    AddedAt TEXT,
    AddedFrom TEXT,
    UNIQUE (CountryKey, LocationKey)
);
CREATE INDEX IF NOT EXISTS GravityList_Location ON GravityList (LocationKey);
)sql";

// What keeps the lookups' cost to the size of their answers, however long the list grows:
// - GravityList_CountryPlaces holds a country's locations in their order with their names, so its list is
//   read from the index alone, without a visit to each row;
// - GravityCountries holds each country once, with the spelling of its oldest row (FirstId), as the
//   country list shows it; triggers keep it right through every insert, update and delete, whoever makes
//   them (the service, the administration commands, the sqlite3 shell), in the same transaction;
//   GravityList_CountryFirst finds a country's oldest row when that one goes;
// - GravityChanges counts the rows added, changed and removed, so that the service can tell its own
//   inserts from changes made elsewhere (SqliteConnection::changedElsewhere()).
// A REPLACE removes the rows it displaces without firing the delete trigger, so the insert and update
// triggers count again any country whose oldest row is not where the summary says; GravityCountries_First
// finds those by index, so that each insert costs the same however many countries there are.
constexpr const char* kSummarySchema = R"sql(
CREATE INDEX IF NOT EXISTS GravityList_CountryPlaces ON GravityList (CountryKey, LocationKey, Location);
CREATE INDEX IF NOT EXISTS GravityList_CountryFirst ON GravityList (CountryKey, Id);
CREATE TABLE IF NOT EXISTS GravityCountries (
    CountryKey TEXT PRIMARY KEY,
    Country TEXT,
    FirstId INTEGER
);
CREATE TABLE IF NOT EXISTS GravityChanges (
    Only INTEGER PRIMARY KEY CHECK (Only = 1),
    Count INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS GravityCountries_First ON GravityCountries (FirstId);
INSERT OR IGNORE INTO GravityChanges (Only, Count) VALUES (1, 0);
CREATE TRIGGER IF NOT EXISTS GravityList_Added AFTER INSERT ON GravityList BEGIN
    UPDATE GravityChanges SET Count = Count + 1;
    INSERT INTO GravityCountries (CountryKey, Country, FirstId) VALUES (NEW.CountryKey, NEW.Country, NEW.Id)
        ON CONFLICT (CountryKey) DO UPDATE SET Country = excluded.Country, FirstId = excluded.FirstId
        WHERE excluded.FirstId <= FirstId;
    UPDATE GravityCountries SET (Country, FirstId) =
        (SELECT Country, Id FROM GravityList WHERE CountryKey = GravityCountries.CountryKey ORDER BY Id LIMIT 1)
        WHERE (CountryKey = NEW.CountryKey OR FirstId = NEW.Id) AND NOT EXISTS
            (SELECT 1 FROM GravityList WHERE Id = GravityCountries.FirstId AND CountryKey = GravityCountries.CountryKey);
    DELETE FROM GravityCountries WHERE FirstId IS NULL;
END;
CREATE TRIGGER IF NOT EXISTS GravityList_Removed AFTER DELETE ON GravityList BEGIN
    UPDATE GravityChanges SET Count = Count + 1;
    UPDATE GravityCountries SET (Country, FirstId) =
        (SELECT Country, Id FROM GravityList WHERE CountryKey = OLD.CountryKey ORDER BY Id LIMIT 1)
        WHERE CountryKey = OLD.CountryKey AND FirstId = OLD.Id;
    DELETE FROM GravityCountries WHERE CountryKey = OLD.CountryKey AND FirstId IS NULL;
END;
CREATE TRIGGER IF NOT EXISTS GravityList_Edited AFTER UPDATE ON GravityList BEGIN
    UPDATE GravityChanges SET Count = Count + 1;
    INSERT INTO GravityCountries (CountryKey) VALUES (NEW.CountryKey) ON CONFLICT (CountryKey) DO NOTHING;
    UPDATE GravityCountries SET (Country, FirstId) =
        (SELECT Country, Id FROM GravityList WHERE CountryKey = GravityCountries.CountryKey ORDER BY Id LIMIT 1)
        WHERE CountryKey IN (OLD.CountryKey, NEW.CountryKey) OR FirstId IN (OLD.Id, NEW.Id);
    DELETE FROM GravityCountries WHERE FirstId IS NULL;
END;
)sql";
// Builds the summary of a list made before it.
constexpr const char* kFillSummary =
    "INSERT OR IGNORE INTO GravityCountries (CountryKey, Country, FirstId) "
    "SELECT CountryKey, Country, Id FROM GravityList WHERE Id IN (SELECT MIN(Id) FROM GravityList GROUP BY CountryKey); "
    "UPDATE GravityChanges SET Count = (SELECT COUNT(*) FROM GravityList);";

constexpr const char* kCountries = "SELECT Country FROM GravityCountries ORDER BY CountryKey";
// A location is listed once per country, so its key alone orders them, as GravityList_CountryPlaces holds
// them.
constexpr const char* kLocations = "SELECT Location FROM GravityList WHERE CountryKey = ?1 ORDER BY LocationKey";
constexpr const char* kValues = "SELECT Value FROM GravityList WHERE LocationKey = ?1 ORDER BY Id";
constexpr const char* kPlaceValues = "SELECT Value FROM GravityList WHERE LocationKey = ?1 AND CountryKey = ?2";
constexpr const char* kInsert =
    "INSERT INTO GravityList (Location, Value, Country, LocationKey, CountryKey, AddedAt, AddedFrom) "
    "VALUES (?1, ?2, ?3, ?4, ?5, strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), NULLIF(?6, ''))";
// The administration commands': NULL parameters are no condition; AddedAt compares as text.
constexpr const char* kRows =
    "SELECT Location, Country, Value, AddedAt, AddedFrom FROM GravityList "
    "WHERE (?1 IS NULL OR CountryKey = ?1) AND (?2 IS NULL OR AddedAt >= ?2) "
    "ORDER BY CountryKey, LocationKey, Id";
constexpr const char* kRemove = "DELETE FROM GravityList WHERE CountryKey = ?1 AND LocationKey = ?2";
// After a stored insert: the changes counted so far, and whether the new row is now its country's oldest
// (a new country, or one whose spelling in the country list changed).
constexpr const char* kInserted = "SELECT (SELECT Count FROM GravityChanges), "
                                  "(SELECT FirstId = ?2 FROM GravityCountries WHERE CountryKey = ?1)";
constexpr const char* kChangeCount = "SELECT Count FROM GravityChanges";
// user_version of the current schema; 1 lacked AddedAt and AddedFrom, 2 the country summary.
constexpr int kSchemaVersion = 3;
constexpr const char* kMigrateFrom1 = "ALTER TABLE GravityList ADD COLUMN AddedAt TEXT; "
                                      "ALTER TABLE GravityList ADD COLUMN AddedFrom TEXT;";

bool Open(const std::string& path, Database& db, std::string* error) {
    if (!db.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, SqliteStore::kBusyTimeoutMs,
                 error)) {
        *error = path + ": " + *error;
        return false;
    }
    // A journal started anew is cut back to 4 MB, whatever it grew to before.
    return db.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA journal_size_limit=4194304;", error);
}

// Runs insert (kInsert) for entry, in whatever transaction is open: Inserted, Duplicate when the country
// lists the place already, or Failed with error set.
InsertResult Insert(const Database& db, Statement& insert, const GravityEntry& entry, std::string* error) {
    Reset reset(insert);
    const bool bound = insert.bind(1, entry.location) && insert.bind(2, entry.units) &&
                       insert.bind(3, entry.country) && insert.bind(4, FoldKey(entry.location)) &&
                       insert.bind(5, FoldKey(entry.country)) && insert.bind(6, entry.origin);
    const int rc = bound ? insert.step() : SQLITE_ERROR;
    if (rc == SQLITE_DONE)
        return InsertResult::Inserted;
    if (rc == SQLITE_CONSTRAINT_UNIQUE)
        return InsertResult::Duplicate;
    *error = db.describe();
    return InsertResult::Failed;
}

} // namespace

// The changes (GravityChanges.Count) that this process's connections committed through insert(): a
// connection that sees the list changed by another connection asks whether every change since it last
// looked is among them. Only the newest are kept; a connection that looked too long ago counts the
// older ones as foreign, which costs it a clear of the cache, never a stale answer.
class SqliteOwnChanges {
public:
    void stored(sqlite3_int64 count) {
        std::lock_guard lock(mutex_);
        counts_.insert(count);
        while (counts_.size() > kKept)
            counts_.erase(counts_.begin());
    }
    // True when each of the changes after since up to and including upTo is one of this process's own.
    bool onlyOwn(sqlite3_int64 since, sqlite3_int64 upTo) const {
        if (upTo < since)
            return false;
        std::lock_guard lock(mutex_);
        const auto first = counts_.upper_bound(since), last = counts_.upper_bound(upTo);
        return std::distance(first, last) == upTo - since;
    }

private:
    static constexpr std::size_t kKept = 4096;
    mutable std::mutex mutex_;
    std::set<sqlite3_int64> counts_;
};

// Copies the journal's pages into the database file on a thread of its own, so that no insert waits for
// it: the service's connections tell it through SQLite's WAL hook when the journal has grown by
// kFrames pages instead of copying them themselves at the end of a commit, as SQLite would. On a large
// list that copy writes a page for nearly every place added since the last one, all over the file. Under
// a steady stream of inserts the thread's copy is never complete, and the journal is started anew only
// after a complete one: at four times kFrames the committing connection copies what is left (little, as
// the thread has copied the rest), as it does when the thread is held up.
class SqliteCheckpointer {
public:
    static constexpr int kFrames = 1000;

    explicit SqliteCheckpointer(std::string path) : path_(std::move(path)), thread_([this] { run(); }) {}
    ~SqliteCheckpointer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    // What SQLite calls after each commit of a connection given to watch().
    static int Committed(void* self, sqlite3* db, const char* name, int frames) {
        if (frames >= kFrames * 4)
            sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        else if (frames >= kFrames)
            static_cast<SqliteCheckpointer*>(self)->want();
        return SQLITE_OK;
    }
    void watch(sqlite3* db) { sqlite3_wal_hook(db, &Committed, this); }

private:
    void want() {
        {
            std::lock_guard lock(mutex_);
            wanted_ = true;
        }
        wake_.notify_one();
    }

    void run() {
        Database db;
        std::string error;
        const bool opened = Open(path_, db, &error);
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return wanted_ || stopping_; });
            if (stopping_)
                return;
            wanted_ = false;
            lock.unlock();
            // Readers are never waited for (PASSIVE); what they still need is copied the next time.
            if (opened)
                sqlite3_wal_checkpoint_v2(db.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }

    const std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    std::thread thread_; // last: it starts once the rest is ready
};

namespace {

class SqliteConnection final : public GravityStoreConnection {
public:
    SqliteConnection(std::shared_ptr<SqliteOwnChanges> own, std::shared_ptr<SqliteCheckpointer> checkpointer)
        : own_(std::move(own)), checkpointer_(std::move(checkpointer)) {}

    bool open(const std::string& path, std::string* error) {
        constexpr auto kKept = Statement::Use::Kept;
        if (!Open(path, db_, error))
            return false;
        checkpointer_->watch(db_.handle());
        return countries_.prepare(db_, kCountries, error, kKept) &&
               inserted_.prepare(db_, kInserted, error, kKept) && changeCount_.prepare(db_, kChangeCount, error, kKept) &&
               locations_.prepare(db_, kLocations, error, kKept) && values_.prepare(db_, kValues, error, kKept) &&
               placeValues_.prepare(db_, kPlaceValues, error, kKept) && insert_.prepare(db_, kInsert, error, kKept) &&
               begin_.prepare(db_, "BEGIN IMMEDIATE", error, kKept) && commit_.prepare(db_, "COMMIT", error, kKept) &&
               rollback_.prepare(db_, "ROLLBACK", error, kKept) &&
               dataVersion_.prepare(db_, "PRAGMA data_version", error, kKept);
    }

    // data_version changes when another connection, of this process or another, commits. When every row
    // changed since this connection last looked was added by this process's insert() (whose caller dropped
    // what each could change), nothing else changed.
    bool changedElsewhere() override {
        sqlite3_int64 version = -1;
        {
            Reset reset(dataVersion_);
            if (dataVersion_.step() == SQLITE_ROW)
                version = dataVersion_.integer64(0);
        }
        if (version >= 0 && version == lastDataVersion_)
            return false;
        sqlite3_int64 count = -1;
        {
            Reset reset(changeCount_);
            if (version >= 0 && changeCount_.step() == SQLITE_ROW)
                count = changeCount_.integer64(0);
        }
        const bool first = lastDataVersion_ < 0 || lastChangeCount_ < 0;
        const bool own = !first && count > lastChangeCount_ && own_->onlyOwn(lastChangeCount_, count);
        lastDataVersion_ = count >= 0 ? version : -1;
        lastChangeCount_ = count;
        return !own;
    }

    std::optional<std::vector<std::string>> countries(std::string* error) override {
        return texts(countries_, nullptr, error);
    }
    std::optional<std::vector<std::string>> locations(const std::string& country, std::string* error) override {
        const std::string key = FoldKey(country);
        return texts(locations_, &key, error);
    }
    std::optional<std::vector<std::int32_t>> values(const std::string& location, std::string* error) override {
        return units(values_, {FoldKey(location)}, error);
    }
    std::optional<std::vector<std::int32_t>> placeValues(const std::string& location, const std::string& country,
                                                         std::string* error) override {
        return units(placeValues_, {FoldKey(location), FoldKey(country)}, error);
    }

    InsertResult insert(const GravityEntry& entry, std::string* error) override {
        countriesChanged_ = true;
        if (!step(begin_, error))
            return InsertResult::Failed;
        InsertResult result = Insert(db_, insert_, entry, error);
        if (result == InsertResult::Inserted) {
            sqlite3_int64 count = -1;
            {
                Reset reset(inserted_);
                if (inserted_.bind(1, FoldKey(entry.country)) && inserted_.bind(2, db_.lastInsertRowid()) &&
                    inserted_.step() == SQLITE_ROW) {
                    count = inserted_.isNull(0) ? -1 : inserted_.integer64(0);
                    countriesChanged_ = inserted_.isNull(1) || inserted_.integer(1) != 0;
                }
            }
            if (step(commit_, error)) {
                if (count >= 0)
                    own_->stored(count);
                return result;
            }
            result = InsertResult::Failed;
        }
        std::string ignored;
        step(rollback_, &ignored);
        return result;
    }

    bool countriesChangedByInsert() const override { return countriesChanged_; }

private:
    bool step(Statement& statement, std::string* error) {
        Reset reset(statement);
        if (statement.step() == SQLITE_DONE)
            return true;
        *error = db_.describe();
        return false;
    }

    std::optional<std::vector<std::int32_t>> units(Statement& statement, const std::vector<std::string>& keys,
                                                   std::string* error) {
        Reset reset(statement);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!statement.bind(static_cast<int>(i + 1), keys[i])) {
                *error = db_.describe();
                return std::nullopt;
            }
        }
        std::vector<std::int32_t> out;
        int rc;
        while ((rc = statement.step()) == SQLITE_ROW)
            out.push_back(static_cast<std::int32_t>(statement.integer(0)));
        if (rc != SQLITE_DONE) {
            *error = db_.describe();
            return std::nullopt;
        }
        return out;
    }

    std::optional<std::vector<std::string>> texts(Statement& statement, const std::string* key, std::string* error) {
        Reset reset(statement);
        if (key && !statement.bind(1, *key)) {
            *error = db_.describe();
            return std::nullopt;
        }
        std::vector<std::string> out;
        int rc;
        while ((rc = statement.step()) == SQLITE_ROW)
            out.push_back(statement.text(0));
        if (rc != SQLITE_DONE) {
            *error = db_.describe();
            return std::nullopt;
        }
        return out;
    }

    std::shared_ptr<SqliteOwnChanges> own_;
    std::shared_ptr<SqliteCheckpointer> checkpointer_; // its hook's; it outlives the connection
    Database db_;
    Statement countries_, locations_, values_, placeValues_, insert_, begin_, commit_, rollback_, dataVersion_,
        inserted_, changeCount_;
    sqlite3_int64 lastDataVersion_ = -1;
    sqlite3_int64 lastChangeCount_ = -1;
    bool countriesChanged_ = true;
};

class SqliteAdmin final : public ListAdmin {
public:
    // The file must exist: the service's store made it.
    // A command runs once, through many rows: a larger page cache than a worker's keeps the indexes that
    // an import writes all over in memory.
    bool open(const std::string& path, std::string* error) {
        if (db_.open(path, SQLITE_OPEN_READWRITE, SqliteStore::kBusyTimeoutMs, error))
            return db_.exec("PRAGMA cache_size = -65536", error);
        *error = path + ": " + *error;
        return false;
    }

    bool rows(const std::string& country, const std::string& since, std::vector<ListedRow>* out,
              std::string* error) override {
        Statement rows;
        if (!rows.prepare(db_, kRows, error))
            return false;
        // Empty binds NULL: no condition.
        const auto optional = [](const std::string& text) {
            return text.empty() ? std::nullopt : std::optional<std::string>(text);
        };
        if (!rows.bind(1, optional(country.empty() ? "" : FoldKey(country))) || !rows.bind(2, optional(since)))
            return fail(error);
        int rc;
        while ((rc = rows.step()) == SQLITE_ROW)
            out->push_back(ListedRow{rows.text(0), rows.text(1), rows.integer(2), rows.optionalText(3),
                                     rows.optionalText(4)});
        return rc == SQLITE_DONE || fail(error);
    }

    std::optional<long> remove(const std::string& country, const std::string& location, std::string* error) override {
        Statement remove;
        if (!remove.prepare(db_, kRemove, error))
            return std::nullopt;
        if (!remove.bind(1, FoldKey(country)) || !remove.bind(2, FoldKey(location)) || remove.step() != SQLITE_DONE) {
            fail(error);
            return std::nullopt;
        }
        return db_.changes();
    }

    bool begin(std::string* error) override { return db_.exec("BEGIN IMMEDIATE", error); }
    bool commit(std::string* error) override { return db_.exec("COMMIT", error); }
    void rollback() override {
        std::string ignored;
        db_.exec("ROLLBACK", &ignored);
    }

    InsertResult add(const GravityEntry& entry, std::string* error) override {
        if (!insert_.ok() && !insert_.prepare(db_, kInsert, error, Statement::Use::Kept))
            return InsertResult::Failed;
        return Insert(db_, insert_, entry, error);
    }

    // The online backup API copies a consistent snapshot while the service goes on reading and writing.
    bool backup(const std::string& out, std::string* error) override {
        Database target;
        if (!target.open(out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, 0, error)) {
            *error = out + ": " + *error;
            return false;
        }
        sqlite3_backup* b = sqlite3_backup_init(target.handle(), "main", db_.handle(), "main");
        if (!b) {
            *error = out + ": " + target.describe();
            return false;
        }
        int rc;
        while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sqlite3_backup_finish(b);
        const bool ok = rc == SQLITE_DONE && sqlite3_errcode(target.handle()) == SQLITE_OK;
        if (!ok)
            *error = out + ": " + target.describe();
        return ok;
    }

private:
    bool fail(std::string* error) const {
        *error = db_.describe();
        return false;
    }

    Database db_;
    Statement insert_; // prepared by the first add()
};

} // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)), own_(std::make_shared<SqliteOwnChanges>()) {}

bool SqliteStore::prepare(const std::vector<GravityEntry>& seed, std::string* error) {
    Database db;
    if (!Open(path_, db, error))
        return false;
    if (!db.exec("BEGIN IMMEDIATE", error))
        return false;
    // user_version 0: a new file. Create and seed in one transaction, so a crash leaves no half list.
    int version = -1;
    {
        Statement userVersion(db, "PRAGMA user_version");
        if (userVersion.ok() && userVersion.step() == SQLITE_ROW)
            version = userVersion.integer(0);
    }
    bool ok = version >= 0 && db.exec(kSchema, error) && db.exec(kSummarySchema, error);
    if (ok && version > 0 && version < 3)
        ok = db.exec(kFillSummary, error);
    if (ok && version == 0) {
        Statement insert;
        ok = insert.prepare(db, kInsert, error);
        for (std::size_t i = 0; ok && i < seed.size(); ++i) {
            // A seed listing a place twice keeps the first.
            ok = Insert(db, insert, seed[i], error) != InsertResult::Failed;
        }
    } else if (ok && version == 1) {
        ok = db.exec(kMigrateFrom1, error);
    } else if (version < 0) {
        *error = db.describe();
    }
    if (ok && version < kSchemaVersion)
        ok = db.exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str(), error);
    if (!ok) {
        std::string ignored;
        db.exec("ROLLBACK", &ignored);
        return false;
    }
    return db.exec("COMMIT", error);
}

std::unique_ptr<GravityStoreConnection> SqliteStore::connect(std::string* error) {
    {
        std::lock_guard lock(checkpointerMutex_);
        if (!checkpointer_)
            checkpointer_ = std::make_shared<SqliteCheckpointer>(path_);
    }
    auto connection = std::make_unique<SqliteConnection>(own_, checkpointer_);
    if (!connection->open(path_, error))
        return nullptr;
    return connection;
}

namespace {

// Its own connection, which only ever reads data_version: beginning that read looks at the WAL index in
// shared memory and reads nothing from the file while the list is unchanged. No busy time-out: a lock it
// would have to wait for answers nullopt at once.
class SqliteProbe final : public ChangeProbe {
public:
    bool open(const std::string& path, std::string* error) {
        if (!db_.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, 0, error)) {
            *error = path + ": " + *error;
            return false;
        }
        return dataVersion_.prepare(db_, "PRAGMA data_version", error, Statement::Use::Kept);
    }

    std::optional<std::int64_t> version() override {
        Reset reset(dataVersion_);
        if (dataVersion_.step() != SQLITE_ROW)
            return std::nullopt;
        return dataVersion_.integer64(0);
    }

private:
    Database db_;
    Statement dataVersion_;
};

} // namespace

std::unique_ptr<ChangeProbe> SqliteStore::probe(std::string* error) {
    auto probe = std::make_unique<SqliteProbe>();
    if (!probe->open(path_, error))
        return nullptr;
    return probe;
}

std::unique_ptr<ListAdmin> SqliteStore::administer(std::string* error) {
    auto admin = std::make_unique<SqliteAdmin>();
    if (!admin->open(path_, error))
        return nullptr;
    return admin;
}

} // namespace quorrin::service
