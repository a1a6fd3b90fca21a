/*
 * The POSIX forms: fsync makes the data durable, and rename replaces an existing target.
 */
#include "query/file_replace.h"

#include <cstdio>
#include <unistd.h>

namespace quorrin {

bool SyncFile(int fd) {
    return ::fsync(fd) == 0;
}

bool MoveOverFile(const char* from, const char* to) {
    return std::rename(from, to) == 0;
}

} // namespace quorrin
