#include "journal/process_owner.h"

#include <QStringList>

#include <windows.h>

namespace quorrin::journal {

namespace {

// When the process started, in 100 ns steps since 1601 (unique together with the id, across boots too),
// or "" when it has ended or cannot be asked.
QString ProcessStart(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return {};
    FILETIME created{}, exited{}, kernel{}, user{};
    DWORD code = 0;
    QString start;
    if (GetProcessTimes(process, &created, &exited, &kernel, &user) && GetExitCodeProcess(process, &code) &&
        code == STILL_ACTIVE) {
        const quint64 ticks = (quint64{created.dwHighDateTime} << 32) | created.dwLowDateTime;
        start = QString::number(ticks);
    }
    CloseHandle(process);
    return start;
}

} // namespace

QString CurrentProcessOwner() {
    const DWORD pid = GetCurrentProcessId();
    return QStringLiteral("windows/%1/%2").arg(pid).arg(ProcessStart(pid));
}

bool ProcessOwnerAlive(const QString& owner) {
    const QStringList parts = owner.split(QLatin1Char('/'));
    if (parts.size() != 3 || parts[0] != QLatin1String("windows"))
        return false;
    bool ok = false;
    const qulonglong pid = parts[1].toULongLong(&ok);
    return ok && pid > 0 && pid <= MAXDWORD && !parts[2].isEmpty() && ProcessStart(static_cast<DWORD>(pid)) == parts[2];
}

} // namespace quorrin::journal
