#include "scale/port_list.h"

#include <QSerialPortInfo>

namespace quorrin::scale {

QStringList SystemSerialDevices() {
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices << info.systemLocation();
    return devices;
}

} // namespace quorrin::scale
