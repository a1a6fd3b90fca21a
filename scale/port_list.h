#pragma once
// The candidate ports: which serial devices discovery tries, and in what order.
//
// Numbering: a device's port number is the whole decimal number at the end of its name, so COM12 is 12
// (not 1), /dev/ttyS3 is 3, /dev/ttyUSB0 is 0, /dev/ttyACM1 is 1 and the pseudo-terminal /dev/pts/7 is 7.
// A name that does not end in digits has no number (-1) and sorts after every numbered device.
// Order: highest number first; devices with the same number keep the order of the listing they came from
// (the machine's listing, or the --port / QUORRIN_PORTS order), so ttyUSB0 and ttyS0 are tried as listed.
// A device is listed once (one attempt per port) and at most 32 are kept: the first 32 of the listing.

#include <QString>
#include <QStringList>

#include <vector>

namespace quorrin::scale {

inline constexpr int kMaxPorts = 32;

struct PortCandidate {
    int number = -1; // the port number, -1 when the name carries none
    QString device;  // what the link opens
};

// The number at the end of a device name, or -1. Numbers too large for an int count as none.
int PortNumber(const QString& device);

// Builds the candidate list from device names by the rules above.
std::vector<PortCandidate> EnumPorts(const QStringList& devices);

// The machine's serial devices: on Linux as QSerialPortInfo lists them (pseudo-terminals are never among
// them), on Windows the port names under the registry's Hardware\Devicemap\SerialComm.
QStringList SystemSerialDevices();

// The devices to try: the explicit ones when there are any, else the machine's.
QStringList CandidateDevices(const QStringList& explicitDevices);

} // namespace quorrin::scale
