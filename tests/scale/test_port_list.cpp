#include "scale/port_list.h"

#include <gtest/gtest.h>

using namespace quorrin::scale;

namespace {

QStringList Devices(const std::vector<PortCandidate>& ports) {
    QStringList out;
    for (const auto& p : ports)
        out << p.device;
    return out;
}

} // namespace

TEST(PortNumber, TakesTheWholeTrailingNumber) {
    const struct {
        const char* device;
        int number;
    } cases[] = {
        {"COM3", 3},
        {"COM12", 12},
        {"COM1", 1},
        {"/dev/ttyS3", 3},
        {"/dev/ttyUSB0", 0},
        {"/dev/ttyACM1", 1},
        {"/dev/pts/17", 17},
        {"/dev/serial", -1},
        {"", -1},
        {"/dev/ttyS99999999999", -1}, // too large for a port number
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortNumber(QString::fromLatin1(c.device)), c.number) << c.device;
}

TEST(EnumPorts, HighestNumberFirst) {
    EXPECT_EQ(Devices(EnumPorts({"COM1", "COM3", "COM2"})), QStringList({"COM3", "COM2", "COM1"}));
    // COM12 is port 12, tried first, and port 1 only once.
    EXPECT_EQ(Devices(EnumPorts({"COM1", "COM12", "COM10"})), QStringList({"COM12", "COM10", "COM1"}));
}

TEST(EnumPorts, TiesKeepTheListingOrderAndNamesWithoutNumberGoLast) {
    EXPECT_EQ(Devices(EnumPorts({"/dev/ttyS0", "/dev/serial", "/dev/ttyUSB0", "/dev/ttyS1"})),
              QStringList({"/dev/ttyS1", "/dev/ttyS0", "/dev/ttyUSB0", "/dev/serial"}));
}

TEST(EnumPorts, EachDeviceOnceAndAtMost32) {
    EXPECT_EQ(Devices(EnumPorts({"/dev/pts/3", "/dev/pts/3", "", "/dev/pts/4"})),
              QStringList({"/dev/pts/4", "/dev/pts/3"}));
    QStringList forty;
    for (int i = 0; i < 40; ++i)
        forty << QStringLiteral("/dev/ttyS%1").arg(i);
    const auto ports = EnumPorts(forty);
    ASSERT_EQ(ports.size(), 32u);
    EXPECT_EQ(ports.front().number, 31); // the first 32 of the listing, 0 to 31
    EXPECT_EQ(ports.back().number, 0);
}

TEST(CandidateDevices, ExplicitDevicesReplaceTheMachinesList) {
    EXPECT_EQ(CandidateDevices({"/dev/pts/9"}), QStringList({"/dev/pts/9"}));
}
