#include "tests/support/fake_clock.h"

#include <algorithm>
#include <limits>

namespace quorrin::test {

class FakeClock::FakeTimer final : public Timer {
public:
    explicit FakeTimer(FakeClock* clock) : clock_(clock) { clock_->timers_.push_back(this); }
    ~FakeTimer() override {
        if (clock_) {
            auto& v = clock_->timers_;
            v.erase(std::remove(v.begin(), v.end(), this), v.end());
        }
    }

    void setInterval(int ms) override {
        interval_ = ms;
        rearm();
    }
    int interval() const override { return interval_; }
    void setSingleShot(bool singleShot) override { singleShot_ = singleShot; }
    void setEnabled(bool enabled) override {
        if (enabled == enabled_)
            return;
        enabled_ = enabled;
        rearm();
    }
    bool isEnabled() const override { return enabled_; }

    bool armed() const { return enabled_ && interval_ > 0; }
    std::int64_t due() const { return due_; }

    void fire() {
        if (singleShot_)
            enabled_ = false;
        else
            due_ += interval_;
        emit timeout();
    }

    void detach() { clock_ = nullptr; }

private:
    void rearm() {
        if (clock_)
            due_ = clock_->nowMs_ + interval_;
    }

    FakeClock* clock_;
    int interval_ = 0;
    bool enabled_ = false;
    bool singleShot_ = false;
    std::int64_t due_ = 0;
};

FakeClock::~FakeClock() {
    for (FakeTimer* t : timers_)
        t->detach();
}

std::unique_ptr<Timer> FakeClock::createTimer() { return std::make_unique<FakeTimer>(this); }

int FakeClock::activeTimers() const {
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](FakeTimer* t) { return t->armed(); }));
}

void FakeClock::advance(std::int64_t ms) {
    const std::int64_t end = nowMs_ + ms;
    for (;;) {
        FakeTimer* next = nullptr;
        std::int64_t nextDue = std::numeric_limits<std::int64_t>::max();
        for (FakeTimer* t : timers_) {
            if (t->armed() && t->due() < nextDue) {
                next = t;
                nextDue = t->due();
            }
        }
        if (!next || nextDue > end)
            break;
        nowMs_ = std::max(nowMs_, nextDue);
        next->fire();
    }
    nowMs_ = end;
}

bool FakeClock::advanceUntil(const std::function<bool()>& pred, std::int64_t limitMs) {
    for (std::int64_t step = 0; step <= limitMs; ++step) {
        if (idle_)
            idle_();
        if (pred())
            return true;
        advance(1);
    }
    if (idle_)
        idle_();
    return pred();
}

} // namespace quorrin::test
