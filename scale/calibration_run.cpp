#include "scale/calibration_run.h"

namespace quorrin::scale {

CalibrationRun::CalibrationRun(SerialLink& link, Clock& clock, CalibrationHost& host, QObject* parent)
    : QObject(parent), link_(link), host_(host), exchange_(link, clock, this), timer_(host.pollTimer()),
      alive_(std::make_shared<bool>(true)) {
    connect(&timer_, &Timer::timeout, this, &CalibrationRun::onTick);
    // Between two polls no exchange is there to notice a vanished device; fail now, not at the next tick.
    // (During an exchange the exchange reports it; during a prompt the poll after it will.)
    connect(&link_, &SerialLink::linkLost, this, [this](const QString& reason) {
        if (phase_ == Phase::Polling && !exchange_.inProgress() && !prompting_)
            fail(reason);
    });
}

CalibrationRun::~CalibrationRun() {
    *alive_ = false;
}

bool CalibrationRun::start(const CalibrationInput& input) {
    if (active() || link_.exchangeInProgress())
        return false; // the rule: a press during a run (or during a discovery's read) is ignored
    phase_ = Phase::Command;
    tickCount_ = 0;
    pollMode_ = PollMode::BusyWait;
    lastFailure_.clear();
    if (!link_.isOpen()) {
        LinkFailure why;
        if (!link_.open(&why)) {
            fail(QStringLiteral("%1: %2").arg(link_.device(), why.reason));
            return true;
        }
    }
    GetCaliData(input);
    Calibration();
    return true;
}

void CalibrationRun::GetCaliData(const CalibrationInput& input) {
    choice_ = input.Choice;
    block_ = input.Choice == 1 ? WeightsBlock(input.Weight) : GravityBlock(input.gravity);
}

QByteArray CalibrationRun::frame() const {
    const CommandFrame f = BuildFrame(block_);
    return QByteArray(reinterpret_cast<const char*>(f.data()), static_cast<qsizetype>(f.size()));
}

void CalibrationRun::Calibration() {
    retryCount_ = 0;
    commandAttempt();
}

void CalibrationRun::commandAttempt() {
    exchange_.start(Exchange::Kind::Attempt, frame(), [this](const ExchangeResult& r) { onCommandReply(r); });
}

void CalibrationRun::onCommandReply(const ExchangeResult& r) {
    if (r.outcome == ExchangeOutcome::LinkLost) {
        // Nothing more can be sent on a link that is gone; the error page's Retry reopens it.
        fail(r.reason);
        return;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(r.reply.constData());
    if (r.outcome == ExchangeOutcome::Reply && ReplyAccepted(Bytes(data, static_cast<std::size_t>(r.reply.size())))) {
        if (choice_ != 1) {
            succeed({texts::kSuccessTitle, texts::kGravitySuccess, MessageIcon::None},
                    QStringLiteral("\r\n") + texts::kSuccessful);
            return;
        }
        block_ = StatusRequestBlock();
        phase_ = Phase::Polling;
        DisplayStatus();
        return;
    }
    ++retryCount_;
    if (retryCount_ >= kCommandAttempts) {
        fail(r.outcome == ExchangeOutcome::Reply ? QStringLiteral("the scale refused the calibration command")
                                                 : QStringLiteral("no answer from the scale"));
        return;
    }
    commandAttempt();
}

void CalibrationRun::DisplayStatus() {
    CheckStatus();
}

void CalibrationRun::CheckStatus() {
    retryCount_ = 0;
    statusAttempt();
}

void CalibrationRun::statusAttempt() {
    exchange_.start(Exchange::Kind::Attempt, frame(), [this](const ExchangeResult& r) { onStatusReply(r); });
}

void CalibrationRun::onStatusReply(const ExchangeResult& r) {
    switch (r.outcome) {
    case ExchangeOutcome::Reply: {
        const auto* data = reinterpret_cast<const std::uint8_t*>(r.reply.constData());
        onStatus(StatusFromReply(Bytes(data, static_cast<std::size_t>(r.reply.size()))));
        return;
    }
    case ExchangeOutcome::LinkLost:
        fail(r.reason);
        return;
    case ExchangeOutcome::TimedOut:
        ++retryCount_;
        if (retryCount_ >= kPollAttempts) {
            fail(QStringLiteral("no answer from the scale to the status request"));
            return;
        }
        statusAttempt();
        return;
    }
}

void CalibrationRun::onStatus(int status) {
    switch (status) {
    case kStatusPreparing:
        host_.setStatus(texts::kPreparing);
        if (!prompt({texts::kPrepareTitle, texts::kPrepareText, MessageIcon::Information}))
            return;
        host_.showBusy();
        break;
    case kStatusReady:
        host_.setStatus(texts::kReady);
        if (!prompt({texts::kPlaceTitle, texts::kPlaceText, MessageIcon::Information}))
            return;
        host_.showBusy();
        host_.setStatus(texts::kCalibrating);
        break;
    case kStatusFinished:
        succeed({texts::kSuccessTitle, texts::kWeightsSuccess, MessageIcon::None}, texts::kSuccessful);
        return;
    default:
        host_.setStatus(texts::kWaiting);
        host_.showBusy();
        pollMode_ = PollMode::BusyWait;
        if (!timer_.isEnabled())
            timer_.start(kPollIntervalMs);
        return;
    }
    // After a prompt: the fifth tick from now polls. Restarting the timer makes that 5 s after OK even
    // when a busy-wait timer was already running.
    pollMode_ = PollMode::PromptWait;
    tickCount_ = 0;
    timer_.start(kPollIntervalMs);
}

void CalibrationRun::onTick() {
    if (phase_ != Phase::Polling) {
        timer_.stop();
        return;
    }
    if (prompting_ || exchange_.inProgress())
        return; // the rule: a tick during a poll or a prompt is dropped
    if (pollMode_ == PollMode::BusyWait) {
        DisplayStatus();
        return;
    }
    if (tickCount_ < kPromptWaitTicks) {
        ++tickCount_;
        return;
    }
    tickCount_ = 0;
    timer_.stop();
    DisplayStatus();
}

bool CalibrationRun::prompt(const Message& message) {
    const std::shared_ptr<bool> alive = alive_;
    prompting_ = true;
    host_.showMessage(message);
    if (!*alive)
        return false;
    prompting_ = false;
    return true;
}

void CalibrationRun::fail(const QString& why) {
    ErrorWrite = true;
    lastFailure_ = why;
    phase_ = Phase::Failed;
    timer_.stop();
    const std::shared_ptr<bool> alive = alive_;
    host_.showScaleError();
    if (*alive)
        emit finished(false);
}

void CalibrationRun::succeed(const Message& message, const QString& statusLine) {
    timer_.stop();
    host_.setStatus(statusLine);
    if (!prompt(message))
        return;
    phase_ = Phase::Succeeded;
    timer_.stop();
    const std::shared_ptr<bool> alive = alive_;
    host_.showSuccess();
    if (*alive)
        emit finished(true);
}

} // namespace quorrin::scale
