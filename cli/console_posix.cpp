#include "cli/console.h"

namespace quorrin::cli {

void PrepareConsole() {}

} // namespace quorrin::cli
