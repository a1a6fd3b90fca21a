#pragma once
// The two steps of replacing a file safely that differ between systems: making what was written to a file
// durable, and moving a finished file over its target (which Windows' rename() refuses to do).

namespace quorrin {

// Flushes the open file's data to the disk. False when the system reports a failure.
bool SyncFile(int fd);

// Moves the file from over to, replacing to when it exists. False when it could not.
bool MoveOverFile(const char* from, const char* to);

} // namespace quorrin
