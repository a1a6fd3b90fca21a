#include "service/list_database.h"

#include "service/pg_store.h"
#include "service/seed.h"
#include "service/sqlite_store.h"

#include <cstdlib>
#include <filesystem>

namespace quorrin::service {

std::string DefaultDatabase() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (data && *data) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : ".") / ".local" / "share";
    }
    return "sqlite:" + (base / "quorrin" / "gravity.db").string();
}

bool IsPostgresDatabase(std::string_view database) {
    return database.rfind("sqlite:", 0) != 0;
}

bool IsDatabaseArgument(std::string_view database) {
    if (database.rfind("sqlite:", 0) == 0)
        return database.size() > 7;
    // A libpq URI, or a libpq key=value string ("host=db port=5432 dbname=gravity").
    return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0 ||
           database.find('=') != std::string_view::npos;
}

std::string DatabaseName(const std::string& database) {
    return database.rfind("sqlite:", 0) == 0 ? database.substr(7) : PgStore::Redacted(database);
}

std::unique_ptr<GravityStore> OpenList(const std::string& database, OpenMode mode, std::string* error) {
    const bool postgres = database.rfind("sqlite:", 0) != 0;
    const std::string name = DatabaseName(database);
    if (!postgres && mode == OpenMode::CreateDirectory) {
        std::error_code ec;
        const auto directory = std::filesystem::path(name).parent_path();
        std::filesystem::create_directories(directory, ec);
        if (ec) {
            *error = directory.string() + ": " + ec.message();
            return nullptr;
        }
    }
    if (!postgres && mode == OpenMode::MustExist && !std::filesystem::exists(name)) {
        *error = name + ": no such list";
        return nullptr;
    }
    std::vector<SeedPlace> places;
    if (!ParseSeed(BuiltInSeed(), &places, error))
        return nullptr;
    std::unique_ptr<GravityStore> store;
    if (postgres)
        store = std::make_unique<PgStore>(database);
    else
        store = std::make_unique<SqliteStore>(name);
    if (!store->prepare(SeedEntries(places), error)) {
        if (postgres)
            *error = name + ": " + *error;
        return nullptr;
    }
    return store;
}

} // namespace quorrin::service
