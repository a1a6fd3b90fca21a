#include "service/sqlite_store.h"

#include "service/list_admin.h"
#include "service/place_names.h"
#include "sqlite/database.h"

#include <chrono>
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

constexpr const char* kCountries =
    "SELECT Country FROM GravityList WHERE Id IN (SELECT MIN(Id) FROM GravityList GROUP BY CountryKey) "
    "ORDER BY CountryKey";
constexpr const char* kLocations = "SELECT Location FROM GravityList WHERE CountryKey = ?1 ORDER BY LocationKey, Id";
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
// user_version of the current schema; 1 lacked AddedAt and AddedFrom.
constexpr int kSchemaVersion = 2;
constexpr const char* kMigrateFrom1 = "ALTER TABLE GravityList ADD COLUMN AddedAt TEXT; "
                                      "ALTER TABLE GravityList ADD COLUMN AddedFrom TEXT;";

bool Open(const std::string& path, Database& db, std::string* error) {
    if (!db.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, SqliteStore::kBusyTimeoutMs,
                 error)) {
        *error = path + ": " + *error;
        return false;
    }
    return db.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error);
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

class SqliteConnection final : public GravityStoreConnection {
public:
    bool open(const std::string& path, std::string* error) {
        constexpr auto kKept = Statement::Use::Kept;
        return Open(path, db_, error) && countries_.prepare(db_, kCountries, error, kKept) &&
               locations_.prepare(db_, kLocations, error, kKept) && values_.prepare(db_, kValues, error, kKept) &&
               placeValues_.prepare(db_, kPlaceValues, error, kKept) && insert_.prepare(db_, kInsert, error, kKept) &&
               begin_.prepare(db_, "BEGIN IMMEDIATE", error, kKept) && commit_.prepare(db_, "COMMIT", error, kKept) &&
               rollback_.prepare(db_, "ROLLBACK", error, kKept) &&
               dataVersion_.prepare(db_, "PRAGMA data_version", error, kKept);
    }

    // data_version changes when another connection, of this process or another, commits.
    bool changedElsewhere() override {
        Reset reset(dataVersion_);
        if (dataVersion_.step() != SQLITE_ROW) {
            lastDataVersion_ = -1;
            return true;
        }
        const sqlite3_int64 version = dataVersion_.integer64(0);
        const bool changed = version != lastDataVersion_;
        lastDataVersion_ = version;
        return changed;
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
        if (!step(begin_, error))
            return InsertResult::Failed;
        InsertResult result = Insert(db_, insert_, entry, error);
        if (result == InsertResult::Inserted) {
            if (step(commit_, error))
                return result;
            result = InsertResult::Failed;
        }
        std::string ignored;
        step(rollback_, &ignored);
        return result;
    }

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

    Database db_;
    Statement countries_, locations_, values_, placeValues_, insert_, begin_, commit_, rollback_, dataVersion_;
    sqlite3_int64 lastDataVersion_ = -1;
};

class SqliteAdmin final : public ListAdmin {
public:
    // The file must exist: the service's store made it.
    bool open(const std::string& path, std::string* error) {
        if (db_.open(path, SQLITE_OPEN_READWRITE, SqliteStore::kBusyTimeoutMs, error))
            return true;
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

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {}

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
    bool ok = version >= 0 && db.exec(kSchema, error);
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
    auto connection = std::make_unique<SqliteConnection>();
    if (!connection->open(path_, error))
        return nullptr;
    return connection;
}

std::unique_ptr<ListAdmin> SqliteStore::administer(std::string* error) {
    auto admin = std::make_unique<SqliteAdmin>();
    if (!admin->open(path_, error))
        return nullptr;
    return admin;
}

} // namespace quorrin::service
