/*
 * Opens, when no port is given, a pseudo-terminal master that is never read or written, exposing
 * its slave's path until destruction closes it.
 */
#include "tests/e2e/silent_port.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace quorrin::test {

SilentPort::SilentPort(const QString& given) : device_(given) {
    if (!device_.isEmpty())
        return;
    fd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fd_ >= 0 && ::grantpt(fd_) == 0 && ::unlockpt(fd_) == 0)
        if (const char* name = ::ptsname(fd_))
            device_ = QString::fromLocal8Bit(name);
}

SilentPort::~SilentPort() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace quorrin::test
