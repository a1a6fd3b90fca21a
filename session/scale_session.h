#pragma once
// The program's one road from a serial device to a calibrated scale, with no widget in it: the wizard and
// quorrin-cli each hold one ScaleSession and drive it the same way.
//
// The session owns the one serial link (the platform's own unless a test gives another), port discovery and
// the calibration run. It keeps what discovery found (device, serial number) and why the last search or run
// failed. It is the only code that opens or closes the link: discovery and the run ask it (LinkKeeper).
//
// One thing on the line at a time: detect() is refused while a run is active, startRun() while a search is
// running, and each refuses a second start of its own kind.
//
// Usage (UI thread):
//     ScaleSession session(clock, QStringLiteral("quorrin-cli"));
//     session.setCandidates(CandidateDevices(ports));
//     connect(&session, &ScaleSession::detected, ...);
//     session.detect();                               // may emit detected() before it returns
//     session.startRun(host, {input, model, place}); // host: the calibrate page or the terminal
//     connect(&session, &ScaleSession::runFinished, ...);
//     session.close();                                // quit: drops a run, closes the link
//
// Record of a run (for a journal): runStarted(), then frameExchanged() for each frame written, then
// runEnded() once, with the outcome and the cause text the user was shown. A run that never starts
// (startRun() returned false) emits none of them.

#include "common/clock.h"
#include "scale/calibration_host.h"
#include "scale/calibration_run.h"
#include "scale/port_discovery.h"
#include "scale/serial_link.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace quorrin::session {

// What a calibration run is asked to do, with what the record of it needs besides.
struct RunRequest {
    scale::CalibrationInput input; // Choice, Weight, gravity
    QString modelRow;              // the picked row of the model list ("USA")
    QString country;               // gravity factor: the place the value belongs to (empty for weights)
    QString location;
    QString place = {}; // gravity factor: where the value came from ("list", "typed", ...)
};

// The start of a run, as recorded.
struct RunStart {
    QString program;      // "quorrin" or "quorrin-cli"
    QString device;       // where the scale was found
    QString serialNumber; // its eight digits
    QString modelRow;
    int method = 1;    // Choice: 1 weights, 2 gravity factor
    int weight = 0;    // grams (weights)
    float gravity = 0; // m/s2 (gravity factor)
    QString country;   // gravity factor: the place
    QString location;
    QString place; // gravity factor: where the value came from
    QDateTime atUtc;
};

enum class RunOutcome {
    Succeeded, // the scale reported the calibration done
    Failed,    // cause holds the text the user was shown
    Abandoned, // the run was stopped before either (the page closed, the program quit, a time limit)
};

struct RunEnd {
    RunOutcome outcome = RunOutcome::Failed;
    QString cause; // Failed: the cause line; Abandoned: why, when known
    QDateTime atUtc;
};

class ScaleSession final : public QObject, private scale::LinkKeeper {
    Q_OBJECT
public:
    // program names the front end in run records. link: the serial link to own; none gives the platform's own.
    ScaleSession(Clock& clock, QString program, std::unique_ptr<scale::SerialLink> link = nullptr);
    ~ScaleSession() override;

    // Replaces the link (tests, a simulated line) while nothing has used it yet.
    void useLink(std::unique_ptr<scale::SerialLink> link);
    // For reading its state; opening and closing it is the session's.
    const scale::SerialLink& link() const { return *link_; }

    // Port discovery.
    void setCandidates(const QStringList& devices);
    // Starts a search; false when ignored (a search or a run is going on).
    bool detect();
    bool detecting() const;
    const scale::DetectResult& lastDetect() const { return lastDetect_; }
    bool found() const { return lastDetect_.found; }
    QString device() const { return device_; }
    QString serialNumber() const { return serialNumber_; }

    // Makes sure the link is open on the found device; a failure is left for the run to report.
    void keepOpen();
    // Closes the link (the calibrate page closes); a run still going is abandoned first.
    void closePort(const QString& why = {});

    // The calibration run. False when ignored: a run is active, or a search is going on. The host must
    // outlive the session (the run keeps it, and its poll timer, until the session goes).
    bool startRun(scale::CalibrationHost& host, const RunRequest& request);
    bool runActive() const;
    // The page really closes mid-run: the run ends without a verdict (recorded as abandoned with why).
    void cancelRun(const QString& why = {});
    // Set once an exchange of a run has failed for good; never cleared.
    bool ErrorWrite() const;
    // The cause line of the last failure (search or run), as the user was shown it.
    QString lastFailure() const;

    // The quit: abandons a run, closes the link.
    void close();

signals:
    void trying(const QString& device, int index, int count);
    void detected(const quorrin::scale::DetectResult& result);
    void runFinished(bool succeeded);
    void closed();

    void runStarted(const quorrin::session::RunStart& start);
    void frameExchanged(const quorrin::scale::FrameRecord& frame);
    void runEnded(const quorrin::session::RunEnd& end);

private:
    bool openLink(const QString& device, scale::LinkFailure* why) override;
    void closeLink() override;
    scale::LinkKeeper& keeper() { return *this; }
    scale::PortDiscovery& discovery();
    void onDetected(const scale::DetectResult& result);
    void onRunFinished(bool succeeded);

    Clock& clock_;
    QString program_;
    std::unique_ptr<scale::SerialLink> link_;
    std::unique_ptr<scale::PortDiscovery> discovery_;
    std::unique_ptr<scale::CalibrationRun> run_;
    QStringList candidates_;
    scale::DetectResult lastDetect_;
    QString device_;
    QString serialNumber_;
    QString lastFailure_;        // the last search's
    bool runFailedLast_ = false; // the run's failure is the newer one
};

} // namespace quorrin::session
