#pragma once
// An SQLite connection and its prepared statements, each closed or finalized with its object. Nothing here
// throws: every call says whether it worked, and Database::describe() says why not. Texts are UTF-8.
// What the wrapper leaves out (the backup API, a column's type) stays reachable through handle() and get().

#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>

namespace quorrin::sqlite {

class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Opens path with flags (SQLITE_OPEN_*) and extended result codes on; the connection waits up to
    // busyTimeoutMs for another one's lock. On failure error says why, without the path, and the
    // database stays closed. An open database is closed first.
    bool open(const std::string& path, int flags, int busyTimeoutMs, std::string* error);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs sql, which may hold several statements; error set to SQLite's message when it fails.
    bool exec(const char* sql, std::string* error);

    // SQLite's message for the last call that failed on this connection.
    std::string describe() const;
    // The primary result code (SQLITE_BUSY, ...) of the last call that failed.
    int errorCode() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    sqlite3_int64 lastInsertRowid() const;

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    // Once: prepared for a few runs. Kept: prepared to run many times over a long life
    // (SQLITE_PREPARE_PERSISTENT).
    enum class Use { Once, Kept };

    Statement() = default;
    // Prepares sql at once; ok() says whether it worked, db.describe() why not.
    Statement(const Database& db, const char* sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Error set to the database's message when sql cannot be prepared. A prepared statement is finalized first.
    bool prepare(const Database& db, const char* sql, std::string* error, Use use = Use::Once);
    bool ok() const { return stmt_ != nullptr; }

    // Parameters count from 1. Texts are copied.
    bool bind(int index, std::string_view text);
    bool bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    bool bind(int index, int value);
    bool bind(int index, sqlite3_int64 value);
    bool bind(int index, double value);
    bool bindNull(int index);
    // An empty optional binds NULL.
    template <typename T>
    bool bind(int index, const std::optional<T>& value) {
        return value ? bind(index, *value) : bindNull(index);
    }

    // SQLITE_ROW, SQLITE_DONE or the (extended) error code.
    int step();
    // Ready to run again, its parameters kept; reset() and clearBindings() are what Reset does on leaving.
    void reset();
    void clearBindings();

    // Columns count from 0, on the row the last step() gave.
    bool isNull(int column) const;
    // Empty for NULL.
    std::string text(int column) const;
    // nullopt for NULL.
    std::optional<std::string> optionalText(int column) const;
    int integer(int column) const;
    sqlite3_int64 integer64(int column) const;
    double real(int column) const;

    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement and clears its parameters however the scope is left, so a kept statement holds no
// read lock and no stale value between its runs.
class Reset {
public:
    explicit Reset(Statement& statement) : statement_(statement) {}
    Reset(const Reset&) = delete;
    Reset& operator=(const Reset&) = delete;
    ~Reset() {
        statement_.reset();
        statement_.clearBindings();
    }

private:
    Statement& statement_;
};

} // namespace quorrin::sqlite
