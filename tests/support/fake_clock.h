#pragma once
// A clock that moves only when a test says so. Timers made by it fire, in time order, while advance()
// runs, each on the UI thread as a real tick would; a handler may start or stop timers meanwhile.

#include "common/clock.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace quorrin::test {

class FakeClock final : public Clock {
public:
    explicit FakeClock(double startSeconds = 1000.0) : nowMs_(static_cast<std::int64_t>(startSeconds * 1000)) {}
    ~FakeClock() override;

    double seconds() const override { return static_cast<double>(nowMs_) / 1000.0; }
    std::unique_ptr<Timer> createTimer() override;

    // Moves time forward by ms, firing every timer that falls due on the way.
    void advance(std::int64_t ms);
    // Moves forward until pred() holds or limitMs have passed; true when pred() held. Fires timers on the way
    // and calls idle() (if set) after every millisecond step so that queued events can be delivered.
    bool advanceUntil(const std::function<bool()>& pred, std::int64_t limitMs);

    std::int64_t nowMs() const { return nowMs_; }
    void setIdle(std::function<void()> idle) { idle_ = std::move(idle); }
    int activeTimers() const;

private:
    class FakeTimer;
    std::int64_t nowMs_;
    std::vector<FakeTimer*> timers_;
    std::function<void()> idle_;
};

} // namespace quorrin::test
