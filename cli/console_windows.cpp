#include "cli/console.h"

#include <cstdlib>

#include <windows.h>

namespace quorrin::cli {

// Qt writes UTF-8; a console left at its OEM code page would show every letter beyond ASCII as two wrong
// ones. The console keeps the code page after the program ends, so the old one is put back then.
void PrepareConsole() {
    static const UINT output = GetConsoleOutputCP();
    static const UINT input = GetConsoleCP();
    if (output == 0) // no console (output redirected by a program without one)
        return;
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
    std::atexit([] {
        SetConsoleOutputCP(output);
        SetConsoleCP(input);
    });
}

const char* DrawingPlatform() {
    return "windows";
}

} // namespace quorrin::cli
