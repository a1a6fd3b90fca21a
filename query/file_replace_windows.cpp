/*
 * The Windows forms: _commit flushes the file, and MoveFileExA replaces the target, writing
 * through to disk.
 */
#include "query/file_replace.h"

#include <io.h>
#include <windows.h>

namespace quorrin {

bool SyncFile(int fd) {
    return ::_commit(fd) == 0;
}

bool MoveOverFile(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

} // namespace quorrin
