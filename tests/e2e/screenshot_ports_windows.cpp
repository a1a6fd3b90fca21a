#include "tests/e2e/screenshot_ports.h"

namespace quorrin::test {

// No pseudo-terminals here: the ports come from the command line.
SilentPort::SilentPort(const QString& given) : device_(given) {}

SilentPort::~SilentPort() = default;

struct SimulatedScalePort::Own {};

SimulatedScalePort::SimulatedScalePort(const QString& given) : device_(given) {
    if (device_.isEmpty())
        error_ = QStringLiteral("give the simulated scale's port");
}

SimulatedScalePort::~SimulatedScalePort() = default;

} // namespace quorrin::test
