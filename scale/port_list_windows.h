#pragma once
// Windows keeps the names of its serial ports in the registry: one value per port under
// HKEY_LOCAL_MACHINE\Hardware\Devicemap\SerialComm, named for the driver's device (\Device\Serial0) and
// holding the port's name (COM1). Drivers that write the name in another type of value are read too.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <windows.h>

namespace quorrin::scale {

// A value's data as a port name: text (REG_SZ) up to its terminating zero, a 32-bit number (REG_DWORD) as
// its decimal digits, anything else as its bytes read one character each.
QString RegistryPortName(DWORD type, const QByteArray& data);

// The port names under root\subkey, in the order of the values' enumeration index, from index 0 until the
// first value that cannot be read, and at most kMaxPorts of them. Empty when the key cannot be opened.
QStringList RegistrySerialDevices(HKEY root, const QString& subkey);

} // namespace quorrin::scale
