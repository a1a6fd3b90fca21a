#include "service/admin_commands.h"

#include "service/list_database.h"
#include "service/pg_store.h"
#include "service/statement.h"
#include "service/text.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace quorrin::service {
namespace {

struct ListedRow {
    std::string location, country; // UTF-8
    std::int32_t units = 0;
    std::optional<std::string> addedAt, addedFrom; // unknown for rows older than these columns
};

// What the commands need of a list beyond the service's four statements.
class ListAdmin {
public:
    virtual ~ListAdmin() = default;
    // Rows of country (any when empty) added at or after since (any when empty), by country and location.
    virtual bool rows(const std::string& country, const std::string& since, std::vector<ListedRow>* out,
                      std::string* error) = 0;
    // The number of rows removed, or nullopt on failure.
    virtual std::optional<long> remove(const std::string& country, const std::string& location,
                                       std::string* error) = 0;
    virtual bool begin(std::string* error) = 0;
    virtual InsertResult add(const GravityEntry& entry, std::string* error) = 0;
    virtual bool commit(std::string* error) = 0;
    virtual void rollback() = 0;
    virtual bool backup(const std::string& out, std::string* error) = 0;
};

// Columns and order shared by both stores' listings.
constexpr const char* kOrder = " ORDER BY CountryKey, LocationKey, Id";

class SqliteAdmin final : public ListAdmin {
public:
    ~SqliteAdmin() override { sqlite3_close_v2(db_); }

    bool open(const std::string& path, std::string* error) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            *error = path + ": " + describe();
            return false;
        }
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_extended_result_codes(db_, 1);
        return true;
    }

    bool rows(const std::string& country, const std::string& since, std::vector<ListedRow>* out,
              std::string* error) override {
        const std::string sql = std::string("SELECT Location, Country, Value, AddedAt, AddedFrom FROM GravityList "
                                            "WHERE (?1 IS NULL OR CountryKey = ?1) AND (?2 IS NULL OR AddedAt >= ?2)") +
                                kOrder;
        Stmt stmt(db_, sql.c_str());
        if (!stmt.ok || !bindOptional(stmt.get(), 1, country.empty() ? "" : FoldKey(country)) ||
            !bindOptional(stmt.get(), 2, since))
            return fail(error);
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
            ListedRow row;
            row.location = text(stmt.get(), 0).value_or("");
            row.country = text(stmt.get(), 1).value_or("");
            row.units = sqlite3_column_int(stmt.get(), 2);
            row.addedAt = text(stmt.get(), 3);
            row.addedFrom = text(stmt.get(), 4);
            out->push_back(std::move(row));
        }
        return rc == SQLITE_DONE || fail(error);
    }

    std::optional<long> remove(const std::string& country, const std::string& location, std::string* error) override {
        Stmt stmt(db_, "DELETE FROM GravityList WHERE CountryKey = ?1 AND LocationKey = ?2");
        if (!stmt.ok || !bind(stmt.get(), 1, FoldKey(country)) || !bind(stmt.get(), 2, FoldKey(location)) ||
            sqlite3_step(stmt.get()) != SQLITE_DONE) {
            fail(error);
            return std::nullopt;
        }
        return sqlite3_changes(db_);
    }

    bool begin(std::string* error) override { return exec("BEGIN IMMEDIATE", error); }
    bool commit(std::string* error) override { return exec("COMMIT", error); }
    void rollback() override {
        std::string ignored;
        exec("ROLLBACK", &ignored);
    }

    InsertResult add(const GravityEntry& e, std::string* error) override {
        if (!insert_) {
            insert_ = std::make_unique<Stmt>(
                db_, "INSERT INTO GravityList (Location, Value, Country, LocationKey, CountryKey, AddedAt, AddedFrom) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), NULLIF(?6, ''))");
        }
        sqlite3_stmt* stmt = insert_->get();
        if (!insert_->ok) {
            fail(error);
            return InsertResult::Failed;
        }
        const bool bound = bind(stmt, 1, e.location) && sqlite3_bind_int(stmt, 2, e.units) == SQLITE_OK &&
                           bind(stmt, 3, e.country) && bind(stmt, 4, FoldKey(e.location)) &&
                           bind(stmt, 5, FoldKey(e.country)) && bind(stmt, 6, e.origin);
        const int rc = bound ? sqlite3_step(stmt) : SQLITE_ERROR;
        sqlite3_reset(stmt);
        if (rc == SQLITE_DONE)
            return InsertResult::Inserted;
        if (rc == SQLITE_CONSTRAINT_UNIQUE)
            return InsertResult::Duplicate;
        fail(error);
        return InsertResult::Failed;
    }

    // The online backup API copies a consistent snapshot while the service goes on reading and writing.
    bool backup(const std::string& out, std::string* error) override {
        sqlite3* target = nullptr;
        if (sqlite3_open_v2(out.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            *error = out + ": " + (target ? sqlite3_errmsg(target) : "out of memory");
            sqlite3_close_v2(target);
            return false;
        }
        sqlite3_backup* b = sqlite3_backup_init(target, "main", db_, "main");
        if (!b) {
            *error = out + ": " + sqlite3_errmsg(target);
            sqlite3_close_v2(target);
            return false;
        }
        int rc;
        while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sqlite3_backup_finish(b);
        const bool ok = rc == SQLITE_DONE && sqlite3_errcode(target) == SQLITE_OK;
        if (!ok)
            *error = out + ": " + sqlite3_errmsg(target);
        sqlite3_close_v2(target);
        return ok;
    }

private:
    struct Stmt {
        sqlite3_stmt* stmt = nullptr;
        bool ok;
        Stmt(sqlite3* db, const char* sql) : ok(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {}
        Stmt(const Stmt&) = delete;
        Stmt& operator=(const Stmt&) = delete;
        ~Stmt() { sqlite3_finalize(stmt); }
        sqlite3_stmt* get() const { return stmt; }
    };

    static bool bind(sqlite3_stmt* stmt, int index, const std::string& value) {
        return sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }
    // Empty binds NULL: "no condition".
    static bool bindOptional(sqlite3_stmt* stmt, int index, const std::string& value) {
        return value.empty() ? sqlite3_bind_null(stmt, index) == SQLITE_OK : bind(stmt, index, value);
    }
    static std::optional<std::string> text(sqlite3_stmt* stmt, int column) {
        if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
            return std::nullopt;
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    std::string describe() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }
    bool fail(std::string* error) const {
        *error = describe();
        return false;
    }
    bool exec(const char* sql, std::string* error) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        *error = message ? message : describe();
        sqlite3_free(message);
        return false;
    }

    sqlite3* db_ = nullptr;
    std::unique_ptr<Stmt> insert_;
};

class PgAdmin final : public ListAdmin {
public:
    ~PgAdmin() override {
        if (conn_)
            PQfinish(conn_);
    }

    bool open(const std::string& url, std::string* error) {
        conn_ = OpenPgConnection(url, PgStoreOptions{}, error);
        if (!conn_)
            return false;
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
        return command("SET TIME ZONE 'UTC'", {}, error).has_value();
    }

    bool rows(const std::string& country, const std::string& since, std::vector<ListedRow>* out,
              std::string* error) override {
        const std::string sql =
            std::string("SELECT Location, Country, (Value * 10000)::integer, "
                        "to_char(AddedAt AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"'), AddedFrom "
                        "FROM GravityList WHERE ($1::text IS NULL OR CountryKey = $1) "
                        "AND ($2::timestamptz IS NULL OR AddedAt >= $2::timestamptz)") +
            kOrder;
        const std::string key = FoldKey(country);
        PGresult* r = query(sql.c_str(), {country.empty() ? nullptr : key.c_str(), since.empty() ? nullptr : since.c_str()},
                            PGRES_TUPLES_OK, error);
        if (!r)
            return false;
        auto value = [r](int row, int column) -> std::optional<std::string> {
            if (PQgetisnull(r, row, column))
                return std::nullopt;
            return std::string(PQgetvalue(r, row, column), static_cast<std::size_t>(PQgetlength(r, row, column)));
        };
        for (int i = 0; i < PQntuples(r); ++i)
            out->push_back(ListedRow{value(i, 0).value_or(""), value(i, 1).value_or(""),
                                     static_cast<std::int32_t>(std::stol(value(i, 2).value_or("0"))), value(i, 3),
                                     value(i, 4)});
        PQclear(r);
        return true;
    }

    std::optional<long> remove(const std::string& country, const std::string& location, std::string* error) override {
        const std::string countryKey = FoldKey(country), locationKey = FoldKey(location);
        const auto n = command("DELETE FROM GravityList WHERE CountryKey = $1 AND LocationKey = $2",
                               {countryKey.c_str(), locationKey.c_str()}, error);
        if (!n)
            return std::nullopt;
        return std::stol(*n);
    }

    bool begin(std::string* error) override { return command("BEGIN", {}, error).has_value(); }
    bool commit(std::string* error) override { return command("COMMIT", {}, error).has_value(); }
    void rollback() override {
        std::string ignored;
        command("ROLLBACK", {}, &ignored);
    }

    InsertResult add(const GravityEntry& e, std::string* error) override {
        for (const std::string* text : {&e.location, &e.country, &e.origin})
            if (text->find('\0') != std::string::npos) {
                *error = "a name with a NUL character";
                return InsertResult::Failed;
            }
        const std::string units = std::to_string(e.units), locationKey = FoldKey(e.location),
                          countryKey = FoldKey(e.country);
        const auto n = command("INSERT INTO GravityList (Location, Value, Country, LocationKey, CountryKey, AddedFrom) "
                               "VALUES ($1, $2::integer / 10000.0, $3, $4, $5, NULLIF($6, '')) "
                               "ON CONFLICT (CountryKey, LocationKey) DO NOTHING",
                               {e.location.c_str(), units.c_str(), e.country.c_str(), locationKey.c_str(),
                                countryKey.c_str(), e.origin.c_str()},
                               error);
        if (!n)
            return InsertResult::Failed;
        return *n == "1" ? InsertResult::Inserted : InsertResult::Duplicate;
    }

    bool backup(const std::string&, std::string* error) override {
        *error = "a PostgreSQL list is backed up with pg_dump, for example: pg_dump --table=gravitylist "
                 "--dbname=URL >gravity.sql (restored with psql)";
        return false;
    }

private:
    PGresult* query(const char* sql, const std::vector<const char*>& params, ExecStatusType expected,
                    std::string* error) {
        PGresult* r = PQexecParams(conn_, sql, static_cast<int>(params.size()), nullptr, params.data(), nullptr,
                                   nullptr, 0);
        if (PQresultStatus(r) == expected)
            return r;
        std::string message = PQresultErrorMessage(r);
        if (message.empty())
            message = PQerrorMessage(conn_);
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        *error = message;
        PQclear(r);
        return nullptr;
    }
    // The rows a command affected, as text; nullopt on failure.
    std::optional<std::string> command(const char* sql, const std::vector<const char*>& params, std::string* error) {
        PGresult* r = query(sql, params, PGRES_COMMAND_OK, error);
        if (!r)
            return std::nullopt;
        std::string n = PQcmdTuples(r);
        PQclear(r);
        return n;
    }

    PGconn* conn_ = nullptr;
};

// Opens the list of --db, migrated first (the columns these commands show may be new to it).
std::unique_ptr<ListAdmin> OpenAdmin(const std::string& database, std::string* error) {
    if (!OpenList(database, OpenMode::MustExist, error))
        return nullptr;
    if (IsPostgresDatabase(database)) {
        auto admin = std::make_unique<PgAdmin>();
        if (!admin->open(database, error)) {
            *error = DatabaseName(database) + ": " + *error;
            return nullptr;
        }
        return admin;
    }
    auto admin = std::make_unique<SqliteAdmin>();
    if (!admin->open(DatabaseName(database), error))
        return nullptr;
    return admin;
}

// ---- CSV and JSON ----

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// RFC 4180 records with their first line numbers; false with the line of a quote left open.
bool ReadCsv(const std::string& text, std::vector<std::pair<int, std::vector<std::string>>>* records, int* badLine) {
    std::vector<std::string> fields(1);
    int line = 1, recordLine = 1;
    bool quoted = false, wasQuoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n')
                    ++line;
                fields.back() += c;
            }
            continue;
        }
        if (c == '"' && fields.back().empty() && !wasQuoted) {
            quoted = wasQuoted = any = true;
        } else if (c == ',') {
            fields.emplace_back();
            wasQuoted = false;
            any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            if (any || !fields.back().empty())
                records->push_back({recordLine, std::move(fields)});
            fields.assign(1, std::string());
            wasQuoted = any = false;
            recordLine = ++line;
        } else {
            fields.back() += c;
            any = true;
        }
    }
    if (quoted) {
        *badLine = recordLine;
        return false;
    }
    if (any || !fields.back().empty())
        records->push_back({recordLine, std::move(fields)});
    return true;
}

std::string JsonString(const std::optional<std::string>& text) {
    if (!text)
        return "null";
    std::string out = "\"";
    for (unsigned char c : *text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// ---- the commands ----

struct Options {
    std::string database;
    std::map<std::string, std::string> values; // --name VALUE
    std::vector<std::string> flags;             // --name
    std::vector<std::string> operands;
    bool has(const std::string& flag) const {
        for (const auto& f : flags)
            if (f == flag)
                return true;
        return false;
    }
    std::string value(const std::string& name) const {
        const auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    }
};

int Usage(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "quorrin-gravityd %s: %s\n", command.c_str(), message.c_str());
    return 2;
}

int Failed(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "quorrin-gravityd %s: %s\n", command.c_str(), message.c_str());
    return 1;
}

// YYYY-MM-DD, or YYYY-MM-DDTHH:MM:SSZ: compared as text on SQLite, so exactly these shapes.
bool IsDate(const std::string& text) {
    auto digits = [&](std::size_t from, std::size_t n) {
        for (std::size_t i = from; i < from + n; ++i)
            if (i >= text.size() || text[i] < '0' || text[i] > '9')
                return false;
        return true;
    };
    const bool date = digits(0, 4) && text.size() >= 10 && text[4] == '-' && digits(5, 2) && text[7] == '-' &&
                      digits(8, 2);
    if (!date)
        return false;
    if (text.size() == 10)
        return true;
    return text.size() == 20 && text[10] == 'T' && digits(11, 2) && text[13] == ':' && digits(14, 2) &&
           text[16] == ':' && digits(17, 2) && text[19] == 'Z';
}

int List(const Options& o, ListAdmin& admin) {
    const std::string since = o.value("--since");
    if (!since.empty() && !IsDate(since))
        return Usage("list", "--since: a date YYYY-MM-DD (or YYYY-MM-DDTHH:MM:SSZ) expected");
    std::vector<ListedRow> rows;
    std::string error;
    if (!admin.rows(o.value("--country"), since, &rows, &error))
        return Failed("list", error);
    std::printf("Country\tLocation\tValue\tAdded\tFrom\n");
    for (const auto& r : rows)
        std::printf("%s\t%s\t%s\t%s\t%s\n", r.country.c_str(), r.location.c_str(), UnitsText(r.units).c_str(),
                    r.addedAt.value_or("-").c_str(), r.addedFrom.value_or("-").c_str());
    return 0;
}

int Export(const Options& o, ListAdmin& admin) {
    const std::string format = o.values.count("--format") ? o.value("--format") : "csv";
    if (format != "csv" && format != "json")
        return Usage("export", "--format: csv or json expected");
    std::vector<ListedRow> rows;
    std::string error;
    if (!admin.rows("", "", &rows, &error))
        return Failed("export", error);
    std::string out;
    if (format == "csv") {
        out = "Location,Country,Value,AddedAt,AddedFrom\r\n";
        for (const auto& r : rows)
            out += CsvField(r.location) + "," + CsvField(r.country) + "," + UnitsText(r.units) + "," +
                   CsvField(r.addedAt.value_or("")) + "," + CsvField(r.addedFrom.value_or("")) + "\r\n";
    } else {
        out = "[";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            out += std::string(i ? ",\n " : "\n ") + "{\"location\": " + JsonString(r.location) +
                   ", \"country\": " + JsonString(r.country) + ", \"value\": " + UnitsText(r.units) +
                   ", \"added_at\": " + JsonString(r.addedAt) + ", \"added_from\": " + JsonString(r.addedFrom) + "}";
        }
        out += rows.empty() ? "]\n" : "\n]\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// Why a CSV row cannot be added as it stands, in the words an insert would get; empty when it can.
std::string CheckRow(const std::vector<std::string>& fields, GravityEntry* entry) {
    std::string cp1252[2];
    for (int i = 0; i < 2; ++i) {
        const char* what = i == 0 ? "location" : "country";
        const auto bytes = Cp1252FromUtf8(fields[static_cast<std::size_t>(i)]);
        if (!bytes)
            return std::string("The ") + what + " is not UTF-8 text the gravity list's clients can show (Windows-1252).";
        const std::string fault = CheckName(*bytes, what);
        if (!fault.empty())
            return fault;
        cp1252[i] = *bytes;
    }
    const auto units = GravityUnits(fields[2]);
    if (!units)
        return "The gravity value must lie from 9.7 to 9.91 m/s2.";
    *entry = GravityEntry{Utf8FromCp1252(cp1252[0]), *units, Utf8FromCp1252(cp1252[1]), "import"};
    return {};
}

int Import(const Options& o, ListAdmin& admin) {
    const std::string& file = o.operands[0];
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Failed("import", file + ": cannot be read");
    std::stringstream content;
    content << in.rdbuf();
    std::vector<std::pair<int, std::vector<std::string>>> records;
    int badLine = 0;
    if (!ReadCsv(content.str(), &records, &badLine))
        return Failed("import", file + ":" + std::to_string(badLine) + ": a quoted field is not closed");
    // A header (as export writes it) is skipped; its width is then the width of every row.
    std::size_t width = 3;
    if (!records.empty() && records[0].second.size() >= 3 && FoldKey(records[0].second[0]) == "location" &&
        FoldKey(records[0].second[1]) == "country" && FoldKey(records[0].second[2]) == "value") {
        width = records[0].second.size() == 5 ? 5 : 3;
        records.erase(records.begin());
    }
    const bool atomic = o.has("--atomic");
    std::string error;
    if (!admin.begin(&error))
        return Failed("import", error);
    int added = 0, skipped = 0, refused = 0;
    for (const auto& [line, fields] : records) {
        const std::string where = file + ":" + std::to_string(line) + ": ";
        GravityEntry entry;
        std::string fault = fields.size() == width
                                ? CheckRow(fields, &entry)
                                : "expected " + std::to_string(width) + " fields (Location,Country,Value" +
                                      (width == 5 ? ",AddedAt,AddedFrom" : "") + "), found " +
                                      std::to_string(fields.size()) + ".";
        if (!fault.empty()) {
            std::printf("%srefused: %s\n", where.c_str(), fault.c_str());
            ++refused;
            continue;
        }
        switch (admin.add(entry, &error)) {
        case InsertResult::Inserted:
            std::printf("%sadded: %s, %s, %s\n", where.c_str(), entry.location.c_str(), entry.country.c_str(),
                        UnitsText(entry.units).c_str());
            ++added;
            break;
        case InsertResult::Duplicate:
            std::printf("%sskipped: %s is already in the gravity list for %s.\n", where.c_str(),
                        entry.location.c_str(), entry.country.c_str());
            ++skipped;
            break;
        case InsertResult::Failed:
        case InsertResult::Unknown:
            admin.rollback();
            return Failed("import", where + error + "; nothing was added");
        }
    }
    if (atomic && refused > 0) {
        admin.rollback();
        std::printf("nothing added (--atomic): %d row%s refused\n", refused, refused == 1 ? "" : "s");
        return 1;
    }
    if (!admin.commit(&error)) {
        admin.rollback();
        return Failed("import", error + "; nothing was added");
    }
    std::printf("added %d, skipped %d (already in the list), refused %d\n", added, skipped, refused);
    return refused > 0 ? 1 : 0;
}

int Remove(const Options& o, ListAdmin& admin) {
    const std::string country = o.value("--country"), location = o.value("--location");
    if (!o.has("--yes"))
        return Usage("remove", "this removes " + location + " (" + country + ") for good: add --yes to do it");
    std::string error;
    const auto removed = admin.remove(country, location, &error);
    if (!removed)
        return Failed("remove", error);
    if (*removed == 0)
        return Failed("remove", location + " (" + country + ") is not in the gravity list");
    std::printf("removed %s (%s)\n", location.c_str(), country.c_str());
    return 0;
}

int Backup(const Options& o, ListAdmin& admin) {
    const std::string& out = o.operands[0];
    std::error_code ec;
    if (std::filesystem::exists(out, ec))
        return Failed("backup", out + ": exists already; choose a new file");
    std::string error;
    if (!admin.backup(out, &error))
        return Failed("backup", error);
    std::printf("backed up to %s\n", out.c_str());
    return 0;
}

struct Command {
    const char* name;
    const char* usage;
    std::size_t operands; // FILE or OUT
    std::vector<std::string> valueOptions, flagOptions, required;
    int (*run)(const Options&, ListAdmin&);
};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands{
        {"list", "list [--country C] [--since DATE] [--db DB]", 0, {"--country", "--since"}, {}, {}, &List},
        {"export", "export [--format csv|json] [--db DB]", 0, {"--format"}, {}, {}, &Export},
        {"import", "import FILE [--atomic] [--db DB]", 1, {}, {"--atomic"}, {}, &Import},
        {"remove", "remove --country C --location L --yes [--db DB]", 0, {"--country", "--location"}, {"--yes"},
         {"--country", "--location"}, &Remove},
        {"backup", "backup OUT [--db DB]", 1, {}, {}, {}, &Backup},
    };
    return commands;
}

} // namespace

bool IsAdminCommand(std::string_view name) {
    for (const auto& c : Commands())
        if (name == c.name)
            return true;
    return false;
}

int RunAdminCommand(int argc, char** argv, const std::string& defaultDatabase) {
    const std::string name = argv[0];
    const Command* command = nullptr;
    for (const auto& c : Commands())
        if (name == c.name)
            command = &c;
    if (!command)
        return Usage(name, "no such command");
    Options o;
    o.database = defaultDatabase;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("usage: quorrin-gravityd %s\n", command->usage);
            return 0;
        }
        if (arg.rfind("--", 0) != 0) {
            o.operands.push_back(arg);
            continue;
        }
        std::string value;
        bool hasValue = false;
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            hasValue = true;
        }
        bool known = false;
        for (const auto& f : command->flagOptions)
            if (arg == f && !hasValue) {
                o.flags.push_back(arg);
                known = true;
            }
        std::vector<std::string> valueOptions = command->valueOptions;
        valueOptions.push_back("--db");
        for (const auto& v : valueOptions) {
            if (arg != v)
                continue;
            if (!hasValue && i + 1 < argc) {
                value = argv[++i];
                hasValue = true;
            }
            if (!hasValue)
                return Usage(name, arg + ": a value expected");
            (arg == "--db" ? o.database : o.values[arg]) = value;
            known = true;
        }
        if (!known)
            return Usage(name, "unknown option " + arg + "; usage: quorrin-gravityd " + std::string(command->usage));
    }
    const std::string usage = "; usage: quorrin-gravityd " + std::string(command->usage);
    if (o.operands.size() != command->operands)
        return Usage(name, (command->operands ? "one operand expected" : "no operand expected") + usage);
    for (const auto& r : command->required)
        if (o.value(r).empty())
            return Usage(name, r + " expected" + usage);
    if (!IsDatabaseArgument(o.database))
        return Usage(name, "--db: sqlite:PATH, postgresql://USER@HOST:PORT/DBNAME or libpq KEY=VALUE... expected");
    std::string error;
    const auto admin = OpenAdmin(o.database, &error);
    if (!admin)
        return Failed(name, error);
    return command->run(o, *admin);
}

} // namespace quorrin::service
