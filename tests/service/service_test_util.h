#pragma once
// Helpers of the service tests: a fresh list in either store, and requests in the client's exact shape.

#include "query/answer_format.h"
#include "query/request_body.h"
#include "service/pg_store.h"
#include "service/sqlite_store.h"
#include "tests/support/pg_cluster.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace quorrin::service::test {

inline constexpr const char* kKey = "MAPLEHOUNDBRISKET";

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorrin-service-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const char* name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

enum class StoreKind { Sqlite, Postgres };

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "sqlite" : "postgresql";
}
#define QUORRIN_ALL_STORES                                                                                             \
    ::testing::Values(::quorrin::service::test::StoreKind::Sqlite, ::quorrin::service::test::StoreKind::Postgres)

// A new, empty list: a file in a temporary directory, or a database of its own on the test cluster.
class TestStore {
public:
    // Null with why when the kind cannot be had on this machine.
    static std::unique_ptr<TestStore> Make(StoreKind kind, std::string* why) {
        std::unique_ptr<TestStore> t(new TestStore(kind));
        if (kind == StoreKind::Sqlite) {
            t->store_ = std::make_unique<SqliteStore>(t->temp_.file("gravity.db"));
            return t;
        }
        quorrin::test::PgCluster* cluster = quorrin::test::PgCluster::Shared(why);
        if (!cluster)
            return nullptr;
        t->db_ = std::make_unique<quorrin::test::PgDatabase>(*cluster);
        if (!t->db_->ok()) {
            *why = "no test database: " + t->db_->error();
            return nullptr;
        }
        t->store_ = another(*t);
        return t;
    }

    GravityStore& store() { return *store_; }
    StoreKind kind() const { return kind_; }
    // What --db takes for this list.
    std::string dbArgument() const {
        return kind_ == StoreKind::Sqlite ? "sqlite:" + temp_.file("gravity.db") : db_->url();
    }
    // A second store object on the same list, as a second service instance has.
    static std::unique_ptr<GravityStore> another(const TestStore& t, PgStoreOptions options = {}) {
        if (t.kind_ == StoreKind::Sqlite)
            return std::make_unique<SqliteStore>(t.temp_.file("gravity.db"));
        return std::make_unique<PgStore>(t.db_->url(), options);
    }
    // Rows of GravityList matching where (SQL), counted in the database itself; -1 on failure.
    std::int64_t rowCount(const std::string& where = "TRUE") const {
        const std::string sql = "SELECT COUNT(*) FROM GravityList WHERE " + where;
        if (kind_ == StoreKind::Postgres) {
            std::string error;
            const std::string n = quorrin::test::PgScalar(db_->url(), sql, &error);
            return error.empty() ? std::stoll(n) : -1;
        }
        sqlite3* db = nullptr;
        sqlite3_open(temp_.file("gravity.db").c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        std::int64_t n = -1;
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            n = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return n;
    }

    // Runs sql (one statement or several) on the list as another client would, outside the service:
    // the first column of the first row of the last statement's result ("" when none); error set (and
    // "" returned) when it failed.
    std::string scalar(const std::string& sql, std::string* error) const {
        error->clear();
        if (kind_ == StoreKind::Postgres)
            return quorrin::test::PgScalar(db_->url(), sql, error);
        sqlite3* db = nullptr;
        std::string value;
        if (sqlite3_open(temp_.file("gravity.db").c_str(), &db) != SQLITE_OK) {
            *error = "cannot open the list";
            sqlite3_close(db);
            return "";
        }
        sqlite3_busy_timeout(db, 5000);
        const char* rest = sql.c_str();
        while (rest && *rest) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, rest, -1, &stmt, &rest) != SQLITE_OK) {
                *error = sqlite3_errmsg(db);
                break;
            }
            if (!stmt)
                continue; // only blanks or a comment were left
            value.clear();
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW && sqlite3_column_text(stmt, 0))
                value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            while (rc == SQLITE_ROW)
                rc = sqlite3_step(stmt);
            if (rc != SQLITE_DONE)
                *error = sqlite3_errmsg(db);
            sqlite3_finalize(stmt);
            if (!error->empty())
                break;
        }
        sqlite3_close(db);
        return error->empty() ? value : "";
    }

private:
    explicit TestStore(StoreKind kind) : kind_(kind) {}
    StoreKind kind_;
    TempDir temp_;
    std::unique_ptr<quorrin::test::PgDatabase> db_;
    std::unique_ptr<GravityStore> store_;
};

// In SetUp or a test: a fresh list of kind into var, else skip (no PostgreSQL here, outside CI) or fail.
#define QUORRIN_MAKE_STORE(var, kind)                                                                                  \
    do {                                                                                                               \
        std::string why_;                                                                                              \
        var = ::quorrin::service::test::TestStore::Make(kind, &why_);                                                  \
        if (!var) {                                                                                                    \
            if (kind == ::quorrin::service::test::StoreKind::Postgres && !::quorrin::test::PgRequired())               \
                GTEST_SKIP() << "no PostgreSQL: " << why_;                                                             \
            FAIL() << why_;                                                                                            \
        }                                                                                                              \
    } while (false)

// The client's body for a statement (Windows-1252 bytes) in the given field.
inline std::string ClientBody(const std::string& sql, std::string_view field, const char* key = kKey) {
    return BuildRequestBody(field, SealMessage(sql, key));
}

} // namespace quorrin::service::test
