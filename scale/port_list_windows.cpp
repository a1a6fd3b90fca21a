#include "scale/port_list_windows.h"

#include "scale/port_list.h"

#include <cstring>

namespace quorrin::scale {

namespace {

constexpr DWORD kNameChars = 260;
constexpr DWORD kDataBytes = 4096;

} // namespace

QString RegistryPortName(DWORD type, const QByteArray& data) {
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        QString text = QString::fromWCharArray(reinterpret_cast<const wchar_t*>(data.constData()),
                                               data.size() / static_cast<qsizetype>(sizeof(wchar_t)));
        const qsizetype end = text.indexOf(QChar(u'\0'));
        return end < 0 ? text : text.left(end);
    }
    case REG_DWORD: {
        if (data.size() < static_cast<qsizetype>(sizeof(DWORD)))
            return {};
        DWORD number = 0;
        std::memcpy(&number, data.constData(), sizeof number);
        return QString::number(number);
    }
    default:
        return QString::fromLatin1(data);
    }
}

QStringList RegistrySerialDevices(HKEY root, const QString& subkey) {
    QStringList devices;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, reinterpret_cast<const wchar_t*>(subkey.utf16()), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return devices;
    for (DWORD index = 0; index < static_cast<DWORD>(kMaxPorts); ++index) {
        wchar_t name[kNameChars];
        DWORD nameLength = kNameChars;
        DWORD type = 0;
        QByteArray data(kDataBytes, '\0');
        DWORD dataLength = kDataBytes;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                          &dataLength) != ERROR_SUCCESS)
            break;
        data.truncate(dataLength);
        devices << RegistryPortName(type, data);
    }
    RegCloseKey(key);
    return devices;
}

QStringList SystemSerialDevices() {
    return RegistrySerialDevices(HKEY_LOCAL_MACHINE, QStringLiteral("Hardware\\Devicemap\\SerialComm"));
}

} // namespace quorrin::scale
