/*
 * Gives the screenshot ports their POSIX devices when none is given: SilentPort holds a
 * pseudo-terminal master open and reports its slave's name, and SimulatedScalePort starts a
 * ScaleSimulator and takes its device or error.
 */
#include "tests/e2e/screenshot_ports.h"

#include "tests/support/scale_simulator.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace quorrin::test {

SilentPort::SilentPort(const QString& given) : device_(given) {
    if (!device_.isEmpty())
        return;
    // O_NOCTTY keeps the master from becoming the controlling terminal; unless grantpt and
    // unlockpt both succeed, device_ stays empty.
    fd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fd_ >= 0 && ::grantpt(fd_) == 0 && ::unlockpt(fd_) == 0)
        if (const char* name = ::ptsname(fd_))
            device_ = QString::fromLocal8Bit(name);
}

SilentPort::~SilentPort() {
    if (fd_ >= 0)
        ::close(fd_);
}

struct SimulatedScalePort::Own {
    ScaleSimulator sim{{QStringLiteral("--statuses"), QStringLiteral("0,1,7,255")}};
};

SimulatedScalePort::SimulatedScalePort(const QString& given) : device_(given) {
    if (!device_.isEmpty())
        return;
    own_ = std::make_unique<Own>();
    if (own_->sim.started())
        device_ = own_->sim.device();
    else
        error_ = own_->sim.error();
}

SimulatedScalePort::~SimulatedScalePort() {
    // own_ is null when a port was given; otherwise the simulator's input is closed and its exit
    // awaited for up to 5000 ms.
    if (own_ && own_->sim.started()) {
        own_->sim.closeInput();
        own_->sim.waitForExit(5000);
    }
}

} // namespace quorrin::test
