#include "scale/exchange.h"

#include "scale/deadline.h"
#include "scale/frames.h"

#include <QCoreApplication>

namespace quorrin::scale {

Exchange::Exchange(SerialLink& link, Clock& clock, QObject* parent)
    : QObject(parent), link_(link), clock_(clock), timer_(clock.createTimer()) {
    timer_->setSingleShot(true);
    connect(timer_.get(), &Timer::timeout, this, &Exchange::onTimer);
    connect(&link_, &SerialLink::bytesWritten, this, &Exchange::onWritten);
    connect(&link_, &SerialLink::bytesArrived, this, &Exchange::onArrived);
    connect(&link_, &SerialLink::linkLost, this, [this](const QString& reason) {
        if (state_ == State::Idle)
            return;
        if (starting_) { // reported once start() has returned
            lost_ = true;
            lostReason_ = reason;
            return;
        }
        finish({ExchangeOutcome::LinkLost, {}, reason});
    });
}

Exchange::~Exchange() {
    cancel();
}

bool Exchange::start(Kind kind, QByteArrayView request, Done done) {
    if (state_ != State::Idle || link_.exchangeInProgress())
        return false;
    holdToken(true);
    done_ = std::move(done);
    minReply_ = kind == Kind::SerialRead ? static_cast<qsizetype>(kSerialReplyLength) : 1;
    limitSeconds_ = kind == Kind::SerialRead ? kSerialReadLimitSeconds : kAttemptLimitSeconds;
    state_ = State::Draining;

    if (!link_.isOpen()) {
        // Reported from the timer like every other ending, so done never runs inside start().
        lost_ = true;
        lostReason_ = QCoreApplication::translate("SerialLink", "the port is not open");
        timer_->start(1);
        return true;
    }
    lost_ = false;
    writeFailed_ = false;
    starting_ = true;
    QString whyNotWritten;
    bool written = true;
    if (kind == Kind::SerialRead) {
        link_.clearInput();
        written = link_.output(request, &whyNotWritten);
        (void)link_.input();
    } else {
        (void)link_.input();
        written = link_.output(request, &whyNotWritten);
    }
    starting_ = false;
    if (!written && !lost_) {
        writeFailed_ = true;
        lostReason_ = whyNotWritten;
    }
    if (lost_ || writeFailed_)
        timer_->start(1);
    else if (link_.outBufferCount() == 0)
        beginWaiting();
    else
        timer_->start(kDrainLimitMs);
    return true;
}

void Exchange::cancel() {
    timer_->stop();
    if (state_ != State::Idle)
        holdToken(false);
    state_ = State::Idle;
    done_ = nullptr;
}

void Exchange::onWritten() {
    if (state_ == State::Draining && !starting_ && link_.outBufferCount() == 0)
        beginWaiting();
}

void Exchange::beginWaiting() {
    state_ = State::Waiting;
    deadline_ = DeadlineSeconds(clock_.seconds(), limitSeconds_);
    // The answer may already be in; the condition is always tested before the clock.
    if (link_.inBufferCount() >= minReply_) {
        timer_->start(1);
        return;
    }
    timer_->start(MillisecondsUntilPast(clock_.seconds(), deadline_));
}

void Exchange::onArrived() {
    if (state_ == State::Waiting && link_.inBufferCount() >= minReply_)
        finish({ExchangeOutcome::Reply, link_.input(), {}});
}

void Exchange::onTimer() {
    switch (state_) {
    case State::Idle:
        return;
    case State::Draining:
        if (lost_)
            finish({ExchangeOutcome::LinkLost, {}, lostReason_});
        else if (writeFailed_)
            finish({ExchangeOutcome::WriteFailed, {}, lostReason_});
        else
            finish({ExchangeOutcome::TimedOut,
                    {},
                    QCoreApplication::translate("SerialLink", "the request did not leave the computer")});
        return;
    case State::Waiting:
        if (link_.inBufferCount() >= minReply_) {
            finish({ExchangeOutcome::Reply, link_.input(), {}});
        } else {
            const double now = clock_.seconds();
            if (PastDeadline(now, deadline_))
                finish({ExchangeOutcome::TimedOut, {}, {}, link_.inBufferCount()});
            else
                timer_->start(MillisecondsUntilPast(now, deadline_));
        }
        return;
    }
}

void Exchange::finish(ExchangeResult result) {
    timer_->stop();
    state_ = State::Idle;
    holdToken(false);
    Done done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(result); // last: the callback may start the next exchange or delete the owner
}

} // namespace quorrin::scale
