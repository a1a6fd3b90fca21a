#pragma once
// The terminal the tool writes to and the platform it draws on: on Windows the console shows UTF-8 only
// when told to; elsewhere the terminal needs nothing.

namespace quorrin::cli {

void PrepareConsole();

// The Qt platform a command that draws (a certificate) uses unless QT_QPA_PLATFORM names one: offscreen
// where a display may be missing; on Windows the Windows platform, which needs no display and is where
// the system's fonts are (Qt's offscreen platform for Windows has none, and its PDF would have no text).
const char* DrawingPlatform();

} // namespace quorrin::cli
