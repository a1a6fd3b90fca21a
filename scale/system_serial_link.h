#pragma once
// The serial link of the platform the program runs on: QSerialPort on Linux, the Win32 API on Windows.

#include "scale/serial_link.h"

#include <memory>

namespace quorrin::scale {

std::unique_ptr<SerialLink> MakeSystemSerialLink();

} // namespace quorrin::scale
