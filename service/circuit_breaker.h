#pragma once
// What the service does after the database missed a deadline: for a pause, requests that need the
// database fail at once instead of each waiting out a deadline of its own behind a dead server; after
// the pause one request at a time asks again (a probe), and the first that is answered ends it.

#include <chrono>
#include <functional>
#include <mutex>

namespace quorrin::service {

class CircuitBreaker {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // now: the time source (a test's own, or the steady clock).
    explicit CircuitBreaker(std::chrono::milliseconds pause, Now now = {});

    // True: ask the database (as a probe, when the pause is over). False: fail at once.
    bool allow();
    // The database answered (rows, a count or an error of its own): requests go through again.
    void answered();
    // A deadline passed without an answer: the pause starts (again).
    void missed();
    // Milliseconds since the last missed deadline while paused or probing; -1 when requests go through.
    long long pausedForMs() const;

private:
    Clock::time_point now() const;

    const std::chrono::milliseconds pause_;
    const Now now_;
    mutable std::mutex mutex_;
    bool tripped_ = false;
    Clock::time_point missedAt_{};
    bool probing_ = false;
    Clock::time_point probeSince_{};
};

} // namespace quorrin::service
