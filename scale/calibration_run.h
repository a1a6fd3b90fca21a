#pragma once
// The calibration run of the calibrate page: the calibration command with its attempts, then for a
// calibration with weights the status polls, prompts and waits until the scale reports that it is done.
//
//   GetCaliData   the calibration data block from Choice, Weight and gravity
//   Calibration   the command exchange: up to 4 attempts of 2 s; 0xF0 accepts
//   CheckStatus   one status poll: up to 6 attempts of 2 s; any reply ends the poll
//   DisplayStatus a poll and the reaction to its status (prompt, waiting text, success)
//   onTick        Timer1: every tick polls in busy wait; the fifth tick polls in prompt wait
//
// Re-entrancy rule: IGNORE. While a run is active (from the first command attempt until it has
// succeeded or failed, including the waits between polls), start() does nothing and returns false, so a
// second Next or a Retry cannot start a second exchange. A tick that arrives while a poll is on the line
// or while a prompt of the run is open is dropped: it neither polls nor counts toward the five ticks.
//
// Refused start rule: an attempt whose exchange cannot start because another exchange holds the link's
// token counts as a failed attempt at once (like a time-out, without the wait), so a run always ends: after
// at most four command attempts or six poll attempts it fails with "the serial link was busy with another
// exchange". A request the line would not take (a failed write) is a failed attempt in the same way.
//
// A lost link (the device vanished) ends an active run at once, also between polls and while a prompt is
// open, naming the device.
//
// Usage (UI thread), as the scale session does it for the calibrate page:
//     CalibrationRun run(link, clock, host, keeper); // host is the page; keeper opens the link
//     connect(&run, &CalibrationRun::finished, ...);
//     run.start({Choice, Weight, gravity});       // opens the link if needed, GetCaliData, Calibration
//     run.cancel();                               // the page really closes mid-run
// The session reads run.ErrorWrite when the error page's Retry is pressed.

#include "common/clock.h"
#include "scale/calibration_host.h"
#include "scale/exchange.h"
#include "scale/frames.h"
#include "scale/serial_link.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <memory>

namespace quorrin::scale {

inline constexpr int kCommandAttempts = 4;
inline constexpr int kPollAttempts = 6;
inline constexpr int kPollIntervalMs = 1000;
inline constexpr int kPromptWaitTicks = 4; // ticks counted before the fifth one polls

// The wizard state a run starts from.
struct CalibrationInput {
    std::int16_t Choice = 1; // 1 weights, 2 gravity factor
    std::int16_t Weight = 0; // grams
    float gravity = 0.0f;    // m/s2
};

// What became of one frame the run wrote, for a record of the run.
enum class ReplyMeaning {
    Accepted, // the calibration command was acknowledged (0xF0)
    Refused,  // the scale answered the command with something else
    Status,   // a status reply; FrameRecord::status holds the status read from it
    NoAnswer, // nothing (or too little) came within the attempt's time limit
    LinkLost, // the connection to the scale went during the exchange
    NotSent,  // the line would not take the frame
};

struct FrameRecord {
    QByteArray sent;     // the frame as written
    double sentAt = 0;   // the Clock's seconds when it was written
    QDateTime sentAtUtc; // the wall time when it was written
    ReplyMeaning meaning = ReplyMeaning::NoAnswer;
    int status = -1;     // Status: the status of the reply
    QByteArray reply;    // what one read returned (empty without an answer)
};

class CalibrationRun : public QObject {
    Q_OBJECT
public:
    enum class Phase { Idle, Command, Polling, Succeeded, Failed };
    enum class PollMode { PromptWait, BusyWait };

    CalibrationRun(SerialLink& link, Clock& clock, CalibrationHost& host, LinkKeeper& keeper,
                   QObject* parent = nullptr);
    ~CalibrationRun() override;

    // A whole run: opens the link if it is not open, GetCaliData, Calibration. A link that will not open
    // fails the run like any failed exchange (ErrorWrite, error page), before start() returns; check
    // active() after the call before waiting for finished(). False when ignored: a run is active, or
    // another exchange (a discovery's serial-number read) is on the link. A Retry that repeats both the
    // discovery and the run starts the run from the discovery's finished(), as the search is asynchronous.
    bool start(const CalibrationInput& input);
    // Ends an active run at once without a verdict: the exchange on the line is dropped, the poll timer stops,
    // nothing more reaches the host and finished() is not emitted. False (nothing done) when no run is active.
    // A later start() begins afresh.
    bool cancel();
    bool active() const { return phase_ == Phase::Command || phase_ == Phase::Polling; }
    Phase phase() const { return phase_; }
    PollMode pollMode() const { return pollMode_; }

    void GetCaliData(const CalibrationInput& input);
    const CaliBlock& block() const { return block_; }

    // Set when an exchange of a run has failed for good; never cleared (a later Retry repeats the run).
    bool ErrorWrite = false;
    // Why the last failure happened, for a log line or the CLI ("no answer", "port not open: ...").
    QString lastFailure() const { return lastFailure_; }

    CalibrationHost& host() const { return host_; }

signals:
    void finished(bool succeeded);
    // After each attempt's exchange has ended (an attempt refused before anything was sent makes none).
    void frameExchanged(const quorrin::scale::FrameRecord& record);

private:
    void Calibration();
    void commandAttempt();
    bool attempt(void (CalibrationRun::*onReply)(const ExchangeResult&));
    void record(const ExchangeResult& r, bool command);
    void onLinkLost(const QString& reason);
    QString lostText(const QString& reason) const;
    QString writeFailedText(const QString& reason) const;
    void onCommandReply(const ExchangeResult& r);
    void CheckStatus();
    void statusAttempt();
    void onStatusReply(const ExchangeResult& r);
    void DisplayStatus();
    void onStatus(int status);
    void onTick();
    void fail(const QString& why);
    void succeed(const Message& message, const QString& statusLine);
    bool prompt(const Message& message); // false when the run was destroyed, cancelled or ended meanwhile
    QByteArray frame() const;

    SerialLink& link_;
    Clock& clock_;
    CalibrationHost& host_;
    LinkKeeper& keeper_;
    Exchange exchange_;
    Timer& timer_;
    CaliBlock block_{};
    std::int16_t choice_ = 1;
    std::uint8_t retryCount_ = 0;
    std::uint8_t tickCount_ = 0;
    PollMode pollMode_ = PollMode::BusyWait;
    Phase phase_ = Phase::Idle;
    bool prompting_ = false;
    QString lastFailure_;
    QString device_; // the device of the current run, for the lost-connection text
    double sentAt_ = 0;
    QDateTime sentAtUtc_;
    std::uint64_t runId_ = 0; // bumped by start() and cancel(): a host call that returns finds out
    std::shared_ptr<bool> alive_;
};

// The run's texts, byte for byte in English; Tr() gives them in the language of the program's texts.
namespace texts {
QString Tr(const QString& english);
inline const QString kPreparing = QStringLiteral(
    QT_TRANSLATE_NOOP("CalibrationRun", "Calibration Status:  Scale is preparing for remote calibration."));
inline const QString kReady = QStringLiteral(
    QT_TRANSLATE_NOOP("CalibrationRun", "Calibration Status:  Scale is now ready to get weight of the object."));
inline const QString kCalibrating =
    QStringLiteral(QT_TRANSLATE_NOOP("CalibrationRun", "Calibration Status:  Calibrating scale..."));
inline const QString kSuccessful =
    QStringLiteral(QT_TRANSLATE_NOOP("CalibrationRun", "Calibration Status:  Successful calibration!"));
inline const QString kWaiting =
    QStringLiteral(QT_TRANSLATE_NOOP("CalibrationRun", "Calibration Status: Waiting for information from scale."));
inline const QString kSuccessTitle = QStringLiteral(QT_TRANSLATE_NOOP("CalibrationRun", "Successful Calibration"));
inline const QString kGravitySuccess = QStringLiteral(QT_TRANSLATE_NOOP(
    "CalibrationRun", "You have successfully calibrated your scale using gravity factor adjustment!"));
inline const QString kWeightsSuccess = QStringLiteral(QT_TRANSLATE_NOOP(
    "CalibrationRun",
    "You have successfully calibrated your scale using weights!\r\nYou may now remove the weights on the scale."));
inline const QString kPrepareTitle = QStringLiteral(QT_TRANSLATE_NOOP("CalibrationRun", "Prepare Weights"));
inline const QString kPrepareText = QStringLiteral(
    QT_TRANSLATE_NOOP("CalibrationRun", "Prepare objects to be used as weights. Then Click Okay when ready."));
inline const QString kPlaceTitle = QStringLiteral(QT_TRANSLATE_NOOP("CalibrationRun", "Place Weight"));
inline const QString kPlaceText =
    QStringLiteral(QT_TRANSLATE_NOOP("CalibrationRun", "Place weight on scale. Then click Okay to continue."));
// The scale error page's message (frmErrorScaleCom, lblFailed).
inline const QString kScaleError = QStringLiteral(QT_TRANSLATE_NOOP(
    "CalibrationRun", "A communication error with your scale was encountered. Please make sure that your scale is "
                      "connected to your computer and that it is turned on."));
} // namespace texts

} // namespace quorrin::scale
