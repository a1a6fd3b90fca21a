#pragma once
// A run in the journal names the process that writes it, so that a later program can tell a run whose
// program still runs from one whose program died (which it then marks as interrupted). A process id alone
// is reused, so the owner also carries when the process started.

#include <QString>

namespace quorrin::journal {

// This process, as later programs can recognise it.
QString CurrentProcessOwner();

// True while the process that CurrentProcessOwner() described runs.
bool ProcessOwnerAlive(const QString& owner);

} // namespace quorrin::journal
