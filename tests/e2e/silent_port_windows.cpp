#include "tests/e2e/silent_port.h"

namespace quorrin::test {

// Windows has no pseudo-terminals: the port must be given (scripts/windows-check.sh maps one under Wine).
SilentPort::SilentPort(const QString& given) : device_(given) {}

SilentPort::~SilentPort() = default;

} // namespace quorrin::test
