#pragma once
// quorrin-gravityd's administration commands: list, export, import, remove and backup, on the same --db
// as the service and while it runs. A running service sees each change at its next request: PostgreSQL
// announces it to every instance, and on SQLite each request checks the file's data version.

#include <string>
#include <string_view>

namespace quorrin::service {

// True when name is one of the commands.
bool IsAdminCommand(std::string_view name);

// Runs the command argv[0] with its options. Writes its output to stdout, faults to stderr. Exit code: 0
// done, 1 failed (or refused rows), 2 a usage error.
int RunAdminCommand(int argc, char** argv, const std::string& defaultDatabase);

} // namespace quorrin::service
