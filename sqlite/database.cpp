#include "sqlite/database.h"

namespace quorrin::sqlite {

Database::~Database() {
    close();
}

bool Database::open(const std::string& path, int flags, int busyTimeoutMs, std::string* error) {
    close();
    // A failed open may still hand back a connection, which then holds the message.
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        *error = describe();
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    return true;
}

void Database::close() {
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Database::exec(const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    *error = message ? message : describe();
    sqlite3_free(message);
    return false;
}

std::string Database::describe() const {
    return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

int Database::errorCode() const {
    return db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_NOMEM;
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

sqlite3_int64 Database::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(db_);
}

Statement::Statement(const Database& db, const char* sql) {
    sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr);
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

bool Statement::prepare(const Database& db, const char* sql, std::string* error, Use use) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    const unsigned flags = use == Use::Kept ? SQLITE_PREPARE_PERSISTENT : 0;
    if (sqlite3_prepare_v3(db.handle(), sql, -1, flags, &stmt_, nullptr) == SQLITE_OK && stmt_)
        return true;
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    *error = db.describe();
    return false;
}

bool Statement::bind(int index, std::string_view text) {
    return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

bool Statement::bind(int index, int value) {
    return sqlite3_bind_int(stmt_, index, value) == SQLITE_OK;
}

bool Statement::bind(int index, sqlite3_int64 value) {
    return sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
}

bool Statement::bind(int index, double value) {
    return sqlite3_bind_double(stmt_, index, value) == SQLITE_OK;
}

bool Statement::bindNull(int index) {
    return sqlite3_bind_null(stmt_, index) == SQLITE_OK;
}

int Statement::step() {
    return sqlite3_step(stmt_);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
}

void Statement::clearBindings() {
    sqlite3_clear_bindings(stmt_);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::string Statement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::optional<std::string> Statement::optionalText(int column) const {
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

int Statement::integer(int column) const {
    return sqlite3_column_int(stmt_, column);
}

sqlite3_int64 Statement::integer64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

} // namespace quorrin::sqlite
