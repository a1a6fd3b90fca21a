#include "scale/calibration_run.h"

#include "common/qt_bytes.h"

namespace quorrin::scale {

namespace {
const QString kBusyLink =
    QStringLiteral(QT_TRANSLATE_NOOP("CalibrationRun", "the serial link was busy with another exchange"));
} // namespace

CalibrationRun::CalibrationRun(SerialLink& link, Clock& clock, CalibrationHost& host, LinkKeeper& keeper,
                               QObject* parent)
    : QObject(parent), link_(link), clock_(clock), host_(host), keeper_(keeper), exchange_(link, clock, this),
      timer_(host.pollTimer()), alive_(std::make_shared<bool>(true)) {
    connect(&timer_, &Timer::timeout, this, &CalibrationRun::onTick);
    // During an exchange the exchange reports the loss; at any other moment of an active run (between
    // polls, during a prompt) the run ends here, without waiting for the next tick.
    connect(&link_, &SerialLink::linkLost, this, &CalibrationRun::onLinkLost);
}

CalibrationRun::~CalibrationRun() {
    *alive_ = false;
}

bool CalibrationRun::start(const CalibrationInput& input) {
    if (active() || link_.exchangeInProgress())
        return false; // the rule: a press during a run (or during a discovery's read) is ignored
    ++runId_;
    phase_ = Phase::Command;
    tickCount_ = 0;
    prompting_ = false;
    pollMode_ = PollMode::BusyWait;
    lastFailure_.clear();
    device_ = link_.device();
    if (!link_.isOpen()) {
        LinkFailure why;
        if (!keeper_.openLink(device_, &why)) {
            fail(QStringLiteral("%1: %2").arg(device_, why.reason));
            return true;
        }
    }
    GetCaliData(input);
    Calibration();
    return true;
}

bool CalibrationRun::cancel() {
    if (!active())
        return false;
    ++runId_;
    exchange_.cancel();
    timer_.stop();
    prompting_ = false;
    phase_ = Phase::Idle;
    return true;
}

void CalibrationRun::GetCaliData(const CalibrationInput& input) {
    choice_ = input.Choice;
    block_ = input.Choice == 1 ? WeightsBlock(input.Weight) : GravityBlock(input.gravity);
}

QByteArray CalibrationRun::frame() const {
    return ToQByteArray(BuildFrame(block_));
}

void CalibrationRun::Calibration() {
    retryCount_ = 0;
    commandAttempt();
}

bool CalibrationRun::attempt(void (CalibrationRun::*onReply)(const ExchangeResult&)) {
    sentAt_ = clock_.seconds();
    sentAtUtc_ = QDateTime::currentDateTimeUtc();
    if (exchange_.start(Exchange::Kind::Attempt, frame(), [this, onReply](const ExchangeResult& r) {
            (this->*onReply)(r);
        }))
        return true;
    // The refused-start rule (see the header): a failed attempt, at once.
    (this->*onReply)({ExchangeOutcome::Busy, {}, texts::Tr(kBusyLink)});
    return false;
}

void CalibrationRun::record(const ExchangeResult& r, bool command) {
    if (r.outcome == ExchangeOutcome::Busy)
        return; // nothing was sent
    FrameRecord rec{frame(), sentAt_, sentAtUtc_, ReplyMeaning::NoAnswer, -1, r.reply};
    switch (r.outcome) {
    case ExchangeOutcome::Reply:
        if (command) {
            rec.meaning = ReplyAccepted(AsBytes(r.reply)) ? ReplyMeaning::Accepted : ReplyMeaning::Refused;
        } else {
            rec.meaning = ReplyMeaning::Status;
            rec.status = StatusFromReply(AsBytes(r.reply));
        }
        break;
    case ExchangeOutcome::TimedOut:
        rec.meaning = ReplyMeaning::NoAnswer;
        break;
    case ExchangeOutcome::LinkLost:
        rec.meaning = ReplyMeaning::LinkLost;
        break;
    case ExchangeOutcome::WriteFailed:
    case ExchangeOutcome::Busy:
        rec.meaning = ReplyMeaning::NotSent;
        break;
    }
    emit frameExchanged(rec);
}

void CalibrationRun::commandAttempt() {
    attempt(&CalibrationRun::onCommandReply);
}

QString CalibrationRun::writeFailedText(const QString& reason) const {
    return QCoreApplication::translate("CalibrationRun", "could not write to the scale on %1 (%2)")
        .arg(device_, reason);
}

QString CalibrationRun::lostText(const QString& reason) const {
    return QCoreApplication::translate("CalibrationRun", "the connection to the scale on %1 was lost (%2)")
        .arg(device_, reason);
}

void CalibrationRun::onLinkLost(const QString& reason) {
    if (!active() || exchange_.inProgress())
        return; // an exchange in progress reports it itself
    fail(lostText(reason));
}

void CalibrationRun::onCommandReply(const ExchangeResult& r) {
    record(r, true);
    if (r.outcome == ExchangeOutcome::LinkLost) {
        // Nothing more can be sent on a link that is gone; the error page's Retry reopens it.
        fail(lostText(r.reason));
        return;
    }
    if (r.outcome == ExchangeOutcome::Reply && ReplyAccepted(AsBytes(r.reply))) {
        if (choice_ != 1) {
            succeed({texts::Tr(texts::kSuccessTitle), texts::Tr(texts::kGravitySuccess), MessageIcon::None},
                    QStringLiteral("\r\n") + texts::Tr(texts::kSuccessful));
            return;
        }
        block_ = StatusRequestBlock();
        phase_ = Phase::Polling;
        DisplayStatus();
        return;
    }
    ++retryCount_;
    if (retryCount_ >= kCommandAttempts) {
        switch (r.outcome) {
        case ExchangeOutcome::Reply:
            fail(QCoreApplication::translate("CalibrationRun", "the scale refused the calibration command"));
            break;
        case ExchangeOutcome::Busy:
            fail(texts::Tr(kBusyLink));
            break;
        case ExchangeOutcome::WriteFailed:
            fail(writeFailedText(r.reason));
            break;
        default:
            fail(QCoreApplication::translate("CalibrationRun", "no answer from the scale"));
            break;
        }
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
    attempt(&CalibrationRun::onStatusReply);
}

void CalibrationRun::onStatusReply(const ExchangeResult& r) {
    record(r, false);
    switch (r.outcome) {
    case ExchangeOutcome::Reply:
        onStatus(StatusFromReply(AsBytes(r.reply)));
        return;
    case ExchangeOutcome::LinkLost:
        fail(lostText(r.reason));
        return;
    case ExchangeOutcome::TimedOut:
    case ExchangeOutcome::WriteFailed:
    case ExchangeOutcome::Busy:
        ++retryCount_;
        if (retryCount_ >= kPollAttempts) {
            if (r.outcome == ExchangeOutcome::TimedOut)
                fail(QCoreApplication::translate("CalibrationRun", "no answer from the scale to the status request"));
            else
                fail(r.outcome == ExchangeOutcome::Busy ? texts::Tr(kBusyLink) : writeFailedText(r.reason));
            return;
        }
        statusAttempt();
        return;
    }
}

void CalibrationRun::onStatus(int status) {
    switch (status) {
    case kStatusPreparing:
        host_.setStatus(texts::Tr(texts::kPreparing));
        if (!prompt({texts::Tr(texts::kPrepareTitle), texts::Tr(texts::kPrepareText), MessageIcon::Information}))
            return;
        host_.showBusy();
        break;
    case kStatusReady:
        host_.setStatus(texts::Tr(texts::kReady));
        if (!prompt({texts::Tr(texts::kPlaceTitle), texts::Tr(texts::kPlaceText), MessageIcon::Information}))
            return;
        host_.showBusy();
        host_.setStatus(texts::Tr(texts::kCalibrating));
        break;
    case kStatusFinished:
        succeed({texts::Tr(texts::kSuccessTitle), texts::Tr(texts::kWeightsSuccess), MessageIcon::None},
                texts::Tr(texts::kSuccessful));
        return;
    default:
        host_.setStatus(texts::Tr(texts::kWaiting));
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
    const std::uint64_t id = runId_;
    prompting_ = true;
    host_.showMessage(message);
    if (!*alive)
        return false;
    if (id != runId_ || !active())
        return false; // cancelled, restarted or ended (a lost link) while the box was open
    prompting_ = false;
    return true;
}

void CalibrationRun::fail(const QString& why) {
    ErrorWrite = true;
    lastFailure_ = why;
    phase_ = Phase::Failed;
    prompting_ = false;
    timer_.stop();
    exchange_.cancel();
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

QString texts::Tr(const QString& english) {
    return QCoreApplication::translate("CalibrationRun", english.toUtf8().constData());
}

} // namespace quorrin::scale
