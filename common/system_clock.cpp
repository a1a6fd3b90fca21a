#include "common/system_clock.h"

#include <QTimer>

namespace quorrin {
namespace {

class QtTimer final : public Timer {
public:
    QtTimer() {
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (timer_.isSingleShot())
                enabled_ = false;
            emit timeout();
        });
    }

    void setInterval(int ms) override {
        interval_ = ms;
        timer_.setInterval(ms);
        apply();
    }
    int interval() const override { return interval_; }
    void setSingleShot(bool singleShot) override { timer_.setSingleShot(singleShot); }
    void setEnabled(bool enabled) override {
        enabled_ = enabled;
        apply();
    }
    bool isEnabled() const override { return enabled_; }

private:
    // An enabled timer with interval 0 stays enabled but never ticks.
    void apply() {
        if (enabled_ && interval_ > 0) {
            if (!timer_.isActive())
                timer_.start();
        } else {
            timer_.stop();
        }
    }

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
};

} // namespace

SystemClock::SystemClock() { elapsed_.start(); }

double SystemClock::seconds() const { return static_cast<double>(elapsed_.nsecsElapsed()) / 1e9; }

std::unique_ptr<Timer> SystemClock::createTimer() { return std::make_unique<QtTimer>(); }

} // namespace quorrin
