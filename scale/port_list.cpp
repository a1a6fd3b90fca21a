#include "scale/port_list.h"

#include <QSet>

#include <algorithm>

namespace quorrin::scale {

int PortNumber(const QString& device) {
    qsizetype start = device.size();
    while (start > 0 && device.at(start - 1).isDigit() && device.at(start - 1).unicode() < 128)
        --start;
    if (start == device.size())
        return -1;
    bool ok = false;
    const int number = device.mid(start).toInt(&ok);
    return ok ? number : -1;
}

std::vector<PortCandidate> EnumPorts(const QStringList& devices) {
    std::vector<PortCandidate> ports;
    QSet<QString> seen;
    for (const QString& device : devices) {
        if (static_cast<int>(ports.size()) >= kMaxPorts)
            break;
        if (device.isEmpty() || seen.contains(device))
            continue;
        seen.insert(device);
        ports.push_back({PortNumber(device), device});
    }
    std::stable_sort(ports.begin(), ports.end(),
                     [](const PortCandidate& a, const PortCandidate& b) { return a.number > b.number; });
    return ports;
}

QStringList CandidateDevices(const QStringList& explicitDevices) {
    return explicitDevices.isEmpty() ? SystemSerialDevices() : explicitDevices;
}

} // namespace quorrin::scale
