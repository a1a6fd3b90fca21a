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
// Usage (UI thread), as the calibrate page's Next does it:
//     CalibrationRun run(link, clock, host);      // one per page; host is the page
//     connect(&run, &CalibrationRun::finished, ...);
//     run.start({Choice, Weight, gravity});       // opens the link if needed, GetCaliData, Calibration
// The page reads run.ErrorWrite when its error page's Retry is pressed.

#include "common/clock.h"
#include "scale/calibration_host.h"
#include "scale/exchange.h"
#include "scale/frames.h"
#include "scale/serial_link.h"

#include <QObject>

#include <cstdint>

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

class CalibrationRun : public QObject {
    Q_OBJECT
public:
    enum class Phase { Idle, Command, Polling, Succeeded, Failed };
    enum class PollMode { PromptWait, BusyWait };

    CalibrationRun(SerialLink& link, Clock& clock, CalibrationHost& host, QObject* parent = nullptr);
    ~CalibrationRun() override;

    // A whole run: opens the link if it is not open, GetCaliData, Calibration. A link that will not open
    // fails the run like any failed exchange (ErrorWrite, error page), before start() returns; check
    // active() after the call before waiting for finished(). False when ignored: a run is active, or
    // another exchange (a discovery's serial-number read) is on the link. A Retry that repeats both the
    // discovery and the run starts the run from the discovery's finished(), as the search is asynchronous.
    bool start(const CalibrationInput& input);
    bool active() const { return phase_ == Phase::Command || phase_ == Phase::Polling; }
    Phase phase() const { return phase_; }
    PollMode pollMode() const { return pollMode_; }

    void GetCaliData(const CalibrationInput& input);
    const CaliBlock& block() const { return block_; }

    // Set when an exchange of a run has failed for good; never cleared (a later Retry repeats the run).
    bool ErrorWrite = false;
    // Why the last failure happened, for a log line or the CLI ("no answer", "port not open: ...").
    QString lastFailure() const { return lastFailure_; }

signals:
    void finished(bool succeeded);

private:
    void Calibration();
    void commandAttempt();
    void onCommandReply(const ExchangeResult& r);
    void CheckStatus();
    void statusAttempt();
    void onStatusReply(const ExchangeResult& r);
    void DisplayStatus();
    void onStatus(int status);
    void onTick();
    void fail(const QString& why);
    void succeed(const Message& message, const QString& statusLine);
    bool prompt(const Message& message); // false when the run was destroyed meanwhile
    QByteArray frame() const;

    SerialLink& link_;
    CalibrationHost& host_;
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
    std::shared_ptr<bool> alive_;
};

// The run's texts, byte for byte.
namespace texts {
inline const QString kPreparing = QStringLiteral("Calibration Status:  Scale is preparing for remote calibration.");
inline const QString kReady = QStringLiteral("Calibration Status:  Scale is now ready to get weight of the object.");
inline const QString kCalibrating = QStringLiteral("Calibration Status:  Calibrating scale...");
inline const QString kSuccessful = QStringLiteral("Calibration Status:  Successful calibration!");
inline const QString kWaiting = QStringLiteral("Calibration Status: Waiting for information from scale.");
inline const QString kSuccessTitle = QStringLiteral("Successful Calibration");
inline const QString kGravitySuccess =
    QStringLiteral("You have successfully calibrated your scale using gravity factor adjustment!");
inline const QString kWeightsSuccess = QStringLiteral(
    "You have successfully calibrated your scale using weights!\r\nYou may now remove the weights on the scale.");
inline const QString kPrepareTitle = QStringLiteral("Prepare Weights");
inline const QString kPrepareText =
    QStringLiteral("Prepare objects to be used as weights. Then Click Okay when ready.");
inline const QString kPlaceTitle = QStringLiteral("Place Weight");
inline const QString kPlaceText = QStringLiteral("Place weight on scale. Then click Okay to continue.");
// The scale error page's message (frmErrorScaleCom, lblFailed).
inline const QString kScaleError =
    QStringLiteral("A communication error with your scale was encountered. Please make sure that your scale is "
                   "connected to your computer and that it is turned on.");
} // namespace texts

} // namespace quorrin::scale
