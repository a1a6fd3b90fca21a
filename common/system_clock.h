#pragma once

#include "common/clock.h"

#include <QElapsedTimer>

namespace quorrin {

// Real time: a monotonic clock and QTimer-backed timers.
class SystemClock final : public Clock {
public:
    SystemClock();
    double seconds() const override;
    std::unique_ptr<Timer> createTimer() override;

private:
    QElapsedTimer elapsed_;
};

} // namespace quorrin
