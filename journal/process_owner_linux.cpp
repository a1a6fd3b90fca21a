#include "journal/process_owner.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <unistd.h>

namespace quorrin::journal {

namespace {

// Boot, process id, start time since boot: a boot id alone misses a crash.
QString BootId() {
    QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}

QString ProcessStart(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')'); // the command name may hold spaces and parentheses
    if (close < 0)
        return {};
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    constexpr int kStartTime = 19; // field 22 of the line, counted from the state (field 3)
    return fields.size() > kStartTime ? QString::fromLatin1(fields[kStartTime]) : QString();
}

} // namespace

QString CurrentProcessOwner() {
    const qint64 pid = ::getpid();
    return BootId() + QLatin1Char('/') + QString::number(pid) + QLatin1Char('/') + ProcessStart(pid);
}

bool ProcessOwnerAlive(const QString& owner) {
    const QStringList parts = owner.split(QLatin1Char('/'));
    if (parts.size() != 3 || parts[0] != BootId())
        return false;
    bool ok = false;
    const qint64 pid = parts[1].toLongLong(&ok);
    return ok && pid > 0 && !parts[2].isEmpty() && ProcessStart(pid) == parts[2];
}

} // namespace quorrin::journal
