#pragma once
// Time as the scale link and the pages see it. Everything that waits or ticks takes a Clock, so the
// program runs on real time and the tests on a fake clock that moves only when told.

#include <QObject>

#include <memory>

namespace quorrin {

// A timer as the pages use it: an interval, enabled or not, ticking on the UI thread.
// An interval of 0 means no ticks, even when enabled.
class Timer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Timer() override = default;

    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    virtual void setSingleShot(bool singleShot) = 0;
    virtual void setEnabled(bool enabled) = 0; // enabling a running timer leaves it running
    virtual bool isEnabled() const = 0;

    void start(int ms) {
        setInterval(ms);
        setEnabled(true);
    }
    void stop() { setEnabled(false); }

signals:
    void timeout();
};

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds, with fractions; never runs backwards.
    virtual double seconds() const = 0;
    virtual std::unique_ptr<Timer> createTimer() = 0;
};

} // namespace quorrin
