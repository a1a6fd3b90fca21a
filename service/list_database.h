#pragma once
// The --db argument shared by the service and its administration commands: which list, and opening it
// ready for use (created and seeded when new, migrated when older).

#include "service/store.h"

#include <memory>
#include <string>
#include <string_view>

namespace quorrin::service {

// $XDG_DATA_HOME/quorrin/gravity.db, else ~/.local/share/quorrin/gravity.db, as "sqlite:PATH".
std::string DefaultDatabase();
// sqlite:PATH, postgresql://... (postgres://...) or a libpq key=value string.
bool IsDatabaseArgument(std::string_view database);
// Of those, whether it names a PostgreSQL list.
bool IsPostgresDatabase(std::string_view database);
// The database as messages name it: the SQLite path, or the PostgreSQL URL without its password.
std::string DatabaseName(const std::string& database);

enum class OpenMode {
    CreateDirectory, // the default database: its directory is made when missing
    CreateFile,      // a named SQLite file is created when missing
    MustExist,       // a SQLite file that does not exist is an error (administration commands)
};
// The store, prepared: null with error set when it cannot be.
std::unique_ptr<GravityStore> OpenList(const std::string& database, OpenMode mode, std::string* error);

} // namespace quorrin::service
