// How the QSerialPort link tells the reasons of a failed open apart.
#include "scale/qt_serial_link.h"

#include <gtest/gtest.h>

using namespace quorrin::scale;

TEST(ClassifyOpenFailure, TellsMissingBusyAndPermissionApart) {
    const struct {
        bool exists, accessible;
        QSerialPort::SerialPortError qt;
        LinkError expected;
    } cases[] = {
        {false, false, QSerialPort::DeviceNotFoundError, LinkError::NotFound},
        {true, true, QSerialPort::DeviceNotFoundError, LinkError::NotFound},
        {true, false, QSerialPort::PermissionError, LinkError::PermissionDenied},
        {true, true, QSerialPort::PermissionError, LinkError::Busy},
        {true, true, QSerialPort::UnsupportedOperationError, LinkError::NotSerial},
        {true, true, QSerialPort::UnknownError, LinkError::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyOpenFailure(c.exists, c.accessible, c.qt), c.expected);
}
