#pragma once
// The terminal the tool writes to: on Windows the console shows UTF-8 only when told to; elsewhere the
// terminal needs nothing.

namespace quorrin::cli {

void PrepareConsole();

} // namespace quorrin::cli
