// The Windows port list: registry values read as port names, in enumeration order, at most 32, and a key
// that is missing or empty giving nothing. Each test works on a key of its own under HKEY_CURRENT_USER.
#include "scale/port_list.h"
#include "scale/port_list_windows.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cstring>

using namespace quorrin::scale;

namespace {

class RegistryKey : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = QStringLiteral("Software\\QuorrinTest\\SerialComm%1").arg(GetCurrentProcessId());
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_CURRENT_USER, wide(path_), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
            ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, wide(path_));
    }

    static const wchar_t* wide(const QString& s) { return reinterpret_cast<const wchar_t*>(s.utf16()); }

    void setText(const QString& name, const QString& port) {
        ASSERT_EQ(RegSetValueExW(key_, wide(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(port.utf16()),
                                 static_cast<DWORD>((port.size() + 1) * 2)),
                  ERROR_SUCCESS);
    }
    void setValue(const QString& name, DWORD type, const QByteArray& data) {
        ASSERT_EQ(RegSetValueExW(key_, wide(name), 0, type, reinterpret_cast<const BYTE*>(data.constData()),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
    }

    QStringList read() const { return RegistrySerialDevices(HKEY_CURRENT_USER, path_); }

    QString path_;
    HKEY key_ = nullptr;
};

TEST_F(RegistryKey, PortNamesComeFromTheValuesDataAndDiscoveryOrdersThemByNumber) {
    setText(QStringLiteral("\\Device\\Serial0"), QStringLiteral("COM1"));
    setText(QStringLiteral("\\Device\\Serial2"), QStringLiteral("COM3"));
    setText(QStringLiteral("\\Device\\Serial1"), QStringLiteral("COM2"));
    setText(QStringLiteral("\\Device\\VCP0"), QStringLiteral("COM12"));
    const QStringList names = read();
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()),
              QSet<QString>(
                  {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM12")}));
    QStringList order;
    for (const PortCandidate& p : EnumPorts(names))
        order << p.device;
    EXPECT_EQ(order, QStringList({"COM12", "COM3", "COM2", "COM1"}));
}

TEST_F(RegistryKey, FortyValuesGiveTheFirstThirtyTwo) {
    for (int i = 0; i < 40; ++i)
        setText(QStringLiteral("\\Device\\Serial%1").arg(i, 2, 10, QLatin1Char('0')),
                QStringLiteral("COM%1").arg(i + 1));
    const QStringList names = read();
    ASSERT_EQ(names.size(), 32);
    // The first 32 by enumeration index, whatever order the registry enumerates in.
    QStringList expected;
    for (DWORD index = 0; index < 32; ++index) {
        wchar_t name[260];
        DWORD nameLength = 260;
        wchar_t data[64];
        DWORD dataLength = sizeof data;
        ASSERT_EQ(
            RegEnumValueW(key_, index, name, &nameLength, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &dataLength),
            ERROR_SUCCESS);
        expected << QString::fromWCharArray(data);
    }
    EXPECT_EQ(names, expected);
}

TEST_F(RegistryKey, EmptyAndMissingKeysGiveNoPorts) {
    EXPECT_TRUE(read().isEmpty());
    EXPECT_TRUE(RegistrySerialDevices(HKEY_CURRENT_USER, path_ + QStringLiteral("\\Missing")).isEmpty());
}

TEST(RegistryPortName, EachTypeOfData) {
    const QString com5 = QStringLiteral("COM5");
    QByteArray text(reinterpret_cast<const char*>(com5.utf16()), com5.size() * 2);
    const QByteArray terminated = text + QByteArray(2, '\0');
    DWORD seven = 7;
    const QByteArray dword(reinterpret_cast<const char*>(&seven), sizeof seven);
    const struct {
        DWORD type;
        QByteArray data;
        const char* expected;
    } cases[] = {
        {REG_SZ, terminated, "COM5"},
        {REG_SZ, text, "COM5"},                              // written without its terminating zero
        {REG_SZ, terminated + QByteArray("X\0", 2), "COM5"}, // whatever follows the zero is not the name
        {REG_DWORD, dword, "7"},
        {REG_DWORD, QByteArray("\x07\x00", 2), ""}, // too short to be a number
        {REG_BINARY, QByteArray("COM9"), "COM9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegistryPortName(c.type, c.data), QString::fromLatin1(c.expected)) << c.expected;
}

TEST_F(RegistryKey, ANumberValueIsReadAsItsDigits) {
    DWORD four = 4;
    setValue(QStringLiteral("\\Device\\Odd"), REG_DWORD, QByteArray(reinterpret_cast<const char*>(&four), 4));
    EXPECT_EQ(read(), QStringList({"4"}));
}

} // namespace
