#include "service/circuit_breaker.h"

namespace quorrin::service {
namespace {

// A probe that has not reported for this long is taken to be lost, and another may go.
constexpr std::chrono::seconds kProbeLimit{60};

} // namespace

CircuitBreaker::CircuitBreaker(std::chrono::milliseconds pause, Now now) : pause_(pause), now_(std::move(now)) {}

CircuitBreaker::Clock::time_point CircuitBreaker::now() const {
    return now_ ? now_() : Clock::now();
}

bool CircuitBreaker::allow() {
    std::lock_guard lock(mutex_);
    if (!tripped_)
        return true;
    const auto t = now();
    if (t - missedAt_ < pause_)
        return false;
    if (probing_ && t - probeSince_ < kProbeLimit)
        return false;
    probing_ = true;
    probeSince_ = t;
    return true;
}

void CircuitBreaker::answered() {
    std::lock_guard lock(mutex_);
    tripped_ = false;
    probing_ = false;
}

void CircuitBreaker::missed() {
    std::lock_guard lock(mutex_);
    tripped_ = true;
    probing_ = false;
    missedAt_ = now();
}

long long CircuitBreaker::pausedForMs() const {
    std::lock_guard lock(mutex_);
    if (!tripped_)
        return -1;
    return std::chrono::duration_cast<std::chrono::milliseconds>(now() - missedAt_).count();
}

} // namespace quorrin::service
