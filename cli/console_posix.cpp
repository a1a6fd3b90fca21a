#include "cli/console.h"

namespace quorrin::cli {

void PrepareConsole() {}

const char* DrawingPlatform() {
    return "offscreen";
}

} // namespace quorrin::cli
