#pragma once
// One request and its answer on the serial link, as a small state machine: no loop waits anywhere.
// The link's signals move it on, and a single-shot timer from the Clock ends it at the deadline taken by
// the waiting rule of deadline.h. The result comes back through the callback given to start().
//
//   Draining   the request is queued; waits for the link to report that it has left (bytesWritten)
//   Waiting    waits for the reply's minimum number of bytes (bytesArrived) or the deadline
//
// Two kinds, matching the two ways the scale is asked:
//   SerialRead (RdSN): empty the input, write, read once and drop, drain, 4 s for 131 bytes
//   Attempt (a command or status attempt): read once and drop, write, drain, 2 s for 1 byte

#include "common/clock.h"
#include "scale/serial_link.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>

namespace quorrin::scale {

inline constexpr int kAttemptLimitSeconds = 2;
inline constexpr int kSerialReadLimitSeconds = 4;
// The request's bytes take a few ms to leave; a line that holds them far longer is stuck (a wedged
// adapter), and without this bound the run would wait forever. It ends the attempt as a time-out.
inline constexpr int kDrainLimitMs = 5000;

enum class ExchangeOutcome {
    Reply,       // the minimum number of bytes came; reply holds what one read returned
    TimedOut,    // the deadline passed first (or the request never left the computer); received says how
                 // many bytes of the reply had come by then
    LinkLost,    // the link was not open or failed during the exchange; reason says why
    WriteFailed, // the line would not take the request; reason says why. Nothing was waited for.
    Busy,        // never produced by an exchange: what a caller makes of a start() that was refused
};

struct ExchangeResult {
    ExchangeOutcome outcome = ExchangeOutcome::TimedOut;
    QByteArray reply;
    QString reason;
    qsizetype received = 0; // TimedOut: bytes waiting at the deadline (fewer than the minimum)
};

class Exchange : public QObject {
    Q_OBJECT
public:
    enum class Kind { SerialRead, Attempt };
    using Done = std::function<void(const ExchangeResult&)>;

    Exchange(SerialLink& link, Clock& clock, QObject* parent = nullptr);
    ~Exchange() override;

    // Starts an exchange; false (nothing sent, done never runs) when this or another Exchange holds the link's
    // token. Callers must not drop that false: each decides what a refused start means for it (see
    // calibration_run.h and port_discovery.h). done runs exactly once, from a link signal or the timer, never
    // from inside start(); it may start the next exchange.
    bool start(Kind kind, QByteArrayView request, Done done);
    bool inProgress() const { return state_ != State::Idle; }
    // Abandons the exchange in progress without calling its callback.
    void cancel();

private:
    enum class State { Idle, Draining, Waiting };

    void onWritten();
    void onArrived();
    void onTimer();
    void beginWaiting();
    void finish(ExchangeResult result);
    void holdToken(bool on) { link_.exchanging_ = on; }

    SerialLink& link_;
    Clock& clock_;
    std::unique_ptr<Timer> timer_;
    State state_ = State::Idle;
    qsizetype minReply_ = 1;
    int limitSeconds_ = kAttemptLimitSeconds;
    double deadline_ = 0;
    Done done_;
    QString lostReason_;
    bool lost_ = false;
    bool writeFailed_ = false;
    bool starting_ = false;
};

} // namespace quorrin::scale
