#include "service/sqlite_store.h"

#include "service/text.h"

#include <sqlite3.h>

#include <utility>

namespace quorrin::service {
namespace {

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
// user_version of the current schema; 1 lacked AddedAt and AddedFrom.
constexpr int kSchemaVersion = 2;
constexpr const char* kMigrateFrom1 = "ALTER TABLE GravityList ADD COLUMN AddedAt TEXT; "
                                      "ALTER TABLE GravityList ADD COLUMN AddedFrom TEXT;";

std::string Describe(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    *error = message ? message : Describe(db);
    sqlite3_free(message);
    return false;
}

struct Db {
    sqlite3* handle = nullptr;
    Db() = default;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() { sqlite3_close_v2(handle); }
};

bool Open(const std::string& path, Db& db, std::string* error) {
    const int rc = sqlite3_open_v2(path.c_str(), &db.handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        *error = path + ": " + Describe(db.handle);
        return false;
    }
    sqlite3_busy_timeout(db.handle, SqliteStore::kBusyTimeoutMs);
    sqlite3_extended_result_codes(db.handle, 1);
    return Exec(db.handle, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error);
}

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }
    bool prepare(sqlite3* db, const char* sql, std::string* error) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK)
            return true;
        *error = Describe(db);
        return false;
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement and its bindings however the step ends.
struct Resetter {
    sqlite3_stmt* stmt;
    ~Resetter() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

bool BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

class SqliteConnection final : public GravityStoreConnection {
public:
    bool open(const std::string& path, std::string* error) {
        return Open(path, db_, error) && countries_.prepare(db_.handle, kCountries, error) &&
               locations_.prepare(db_.handle, kLocations, error) && values_.prepare(db_.handle, kValues, error) &&
               placeValues_.prepare(db_.handle, kPlaceValues, error) && insert_.prepare(db_.handle, kInsert, error) &&
               begin_.prepare(db_.handle, "BEGIN IMMEDIATE", error) && commit_.prepare(db_.handle, "COMMIT", error) &&
               rollback_.prepare(db_.handle, "ROLLBACK", error) &&
               dataVersion_.prepare(db_.handle, "PRAGMA data_version", error);
    }

    // data_version changes when another connection, of this process or another, commits.
    bool changedElsewhere() override {
        sqlite3_stmt* stmt = dataVersion_.get();
        Resetter reset{stmt};
        if (sqlite3_step(stmt) != SQLITE_ROW) {
            lastDataVersion_ = -1;
            return true;
        }
        const sqlite3_int64 version = sqlite3_column_int64(stmt, 0);
        const bool changed = version != lastDataVersion_;
        lastDataVersion_ = version;
        return changed;
    }

    std::optional<std::vector<std::string>> countries(std::string* error) override {
        return texts(countries_.get(), nullptr, error);
    }
    std::optional<std::vector<std::string>> locations(const std::string& country, std::string* error) override {
        const std::string key = FoldKey(country);
        return texts(locations_.get(), &key, error);
    }
    std::optional<std::vector<std::int32_t>> values(const std::string& location, std::string* error) override {
        return units(values_.get(), {FoldKey(location)}, error);
    }
    std::optional<std::vector<std::int32_t>> placeValues(const std::string& location, const std::string& country,
                                                         std::string* error) override {
        return units(placeValues_.get(), {FoldKey(location), FoldKey(country)}, error);
    }

    InsertResult insert(const GravityEntry& entry, std::string* error) override {
        if (!step(begin_.get(), error))
            return InsertResult::Failed;
        sqlite3_stmt* stmt = insert_.get();
        InsertResult result = InsertResult::Inserted;
        {
            Resetter reset{stmt};
            const bool bound = BindText(stmt, 1, entry.location) &&
                               sqlite3_bind_int(stmt, 2, entry.units) == SQLITE_OK &&
                               BindText(stmt, 3, entry.country) && BindText(stmt, 4, FoldKey(entry.location)) &&
                               BindText(stmt, 5, FoldKey(entry.country)) && BindText(stmt, 6, entry.origin);
            const int rc = bound ? sqlite3_step(stmt) : SQLITE_ERROR;
            if (rc == SQLITE_CONSTRAINT_UNIQUE) {
                result = InsertResult::Duplicate;
            } else if (rc != SQLITE_DONE) {
                *error = Describe(db_.handle);
                result = InsertResult::Failed;
            }
        }
        if (result == InsertResult::Inserted) {
            if (step(commit_.get(), error))
                return result;
            result = InsertResult::Failed;
        }
        std::string ignored;
        step(rollback_.get(), &ignored);
        return result;
    }

private:
    bool step(sqlite3_stmt* stmt, std::string* error) {
        Resetter reset{stmt};
        if (sqlite3_step(stmt) == SQLITE_DONE)
            return true;
        *error = Describe(db_.handle);
        return false;
    }

    std::optional<std::vector<std::int32_t>> units(sqlite3_stmt* stmt, const std::vector<std::string>& keys,
                                                   std::string* error) {
        Resetter reset{stmt};
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!BindText(stmt, static_cast<int>(i + 1), keys[i])) {
                *error = Describe(db_.handle);
                return std::nullopt;
            }
        }
        std::vector<std::int32_t> out;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            out.push_back(static_cast<std::int32_t>(sqlite3_column_int(stmt, 0)));
        if (rc != SQLITE_DONE) {
            *error = Describe(db_.handle);
            return std::nullopt;
        }
        return out;
    }

    std::optional<std::vector<std::string>> texts(sqlite3_stmt* stmt, const std::string* key, std::string* error) {
        Resetter reset{stmt};
        if (key && !BindText(stmt, 1, *key)) {
            *error = Describe(db_.handle);
            return std::nullopt;
        }
        std::vector<std::string> out;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        if (rc != SQLITE_DONE) {
            *error = Describe(db_.handle);
            return std::nullopt;
        }
        return out;
    }

    Db db_;
    Statement countries_, locations_, values_, placeValues_, insert_, begin_, commit_, rollback_, dataVersion_;
    sqlite3_int64 lastDataVersion_ = -1;
};

} // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {}

bool SqliteStore::prepare(const std::vector<GravityEntry>& seed, std::string* error) {
    Db db;
    if (!Open(path_, db, error))
        return false;
    if (!Exec(db.handle, "BEGIN IMMEDIATE", error))
        return false;
    // user_version 0: a new file. Create and seed in one transaction, so a crash leaves no half list.
    int version = -1;
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db.handle, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            version = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    bool ok = version >= 0 && Exec(db.handle, kSchema, error);
    if (ok && version == 0) {
        sqlite3_stmt* stmt = nullptr;
        ok = sqlite3_prepare_v2(db.handle, kInsert, -1, &stmt, nullptr) == SQLITE_OK;
        for (std::size_t i = 0; ok && i < seed.size(); ++i) {
            const GravityEntry& e = seed[i];
            ok = BindText(stmt, 1, e.location) && sqlite3_bind_int(stmt, 2, e.units) == SQLITE_OK &&
                 BindText(stmt, 3, e.country) && BindText(stmt, 4, FoldKey(e.location)) &&
                 BindText(stmt, 5, FoldKey(e.country)) && BindText(stmt, 6, e.origin);
            const int rc = ok ? sqlite3_step(stmt) : SQLITE_ERROR;
            // A seed listing a place twice keeps the first.
            ok = rc == SQLITE_DONE || rc == SQLITE_CONSTRAINT_UNIQUE;
            sqlite3_reset(stmt);
        }
        if (!ok)
            *error = Describe(db.handle);
        sqlite3_finalize(stmt);
    } else if (ok && version == 1) {
        ok = Exec(db.handle, kMigrateFrom1, error);
    } else if (version < 0) {
        *error = Describe(db.handle);
    }
    if (ok && version < kSchemaVersion)
        ok = Exec(db.handle, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str(), error);
    if (!ok) {
        std::string ignored;
        Exec(db.handle, "ROLLBACK", &ignored);
        return false;
    }
    return Exec(db.handle, "COMMIT", error);
}

std::unique_ptr<GravityStoreConnection> SqliteStore::connect(std::string* error) {
    auto connection = std::make_unique<SqliteConnection>();
    if (!connection->open(path_, error))
        return nullptr;
    return connection;
}

} // namespace quorrin::service
