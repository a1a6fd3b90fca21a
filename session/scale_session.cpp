#include "session/scale_session.h"

#include "scale/system_serial_link.h"

namespace quorrin::session {

ScaleSession::ScaleSession(Clock& clock, QString program, std::unique_ptr<scale::SerialLink> link)
    : clock_(clock), program_(std::move(program)), link_(std::move(link)) {
    if (!link_)
        link_ = scale::MakeSystemSerialLink();
}

ScaleSession::~ScaleSession() {
    // The run goes before the link it talks on; a run still going is recorded as abandoned.
    cancelRun(QStringLiteral("the program ended"));
    run_.reset();
    discovery_.reset();
    closeLink();
}

void ScaleSession::useLink(std::unique_ptr<scale::SerialLink> link) {
    Q_ASSERT_X(!discovery_ && !run_, "ScaleSession::useLink", "the link is chosen before its first use");
    link_ = std::move(link);
}

scale::PortDiscovery& ScaleSession::discovery() {
    if (!discovery_) {
        discovery_ = std::make_unique<scale::PortDiscovery>(*link_, clock_, keeper());
        connect(discovery_.get(), &scale::PortDiscovery::trying, this, &ScaleSession::trying);
        connect(discovery_.get(), &scale::PortDiscovery::finished, this, &ScaleSession::onDetected);
    }
    return *discovery_;
}

void ScaleSession::setCandidates(const QStringList& devices) {
    candidates_ = devices;
}

bool ScaleSession::detect() {
    if (detecting() || runActive())
        return false;
    scale::PortDiscovery& d = discovery();
    d.EnumPorts(candidates_);
    return d.DetectPort(); // may finish before it returns (nothing to try)
}

bool ScaleSession::detecting() const {
    return discovery_ && discovery_->running();
}

void ScaleSession::onDetected(const scale::DetectResult& result) {
    lastDetect_ = result;
    serialNumber_ = result.SerialNum;
    if (result.found) {
        device_ = result.device;
        keepOpen(); // left open for the calibration, as the wizard's later pages expect
    } else {
        lastFailure_ = scale::DescribeFailure(result).join(QLatin1Char('\n'));
        runFailedLast_ = false;
    }
    emit detected(result);
}

bool ScaleSession::openLink(const QString& device, scale::LinkFailure* why) {
    if (link_->isOpen())
        link_->close();
    link_->setDevice(device);
    return link_->open(why);
}

void ScaleSession::closeLink() {
    if (link_->isOpen())
        link_->close();
}

void ScaleSession::keepOpen() {
    if (link_->isOpen() || link_->device().isEmpty())
        return;
    scale::LinkFailure ignored; // the run's start tries again and reports it
    link_->open(&ignored);
}

void ScaleSession::closePort(const QString& why) {
    cancelRun(why);
    closeLink();
}

bool ScaleSession::startRun(scale::CalibrationHost& host, const RunRequest& request) {
    if (runActive() || detecting() || link_->exchangeInProgress())
        return false;
    if (run_ && &run_->host() != &host)
        run_.reset(); // another front end: a run of its own (ErrorWrite goes with the old one)
    if (!run_) {
        run_ = std::make_unique<scale::CalibrationRun>(*link_, clock_, host, keeper());
        connect(run_.get(), &scale::CalibrationRun::frameExchanged, this, &ScaleSession::frameExchanged);
        connect(run_.get(), &scale::CalibrationRun::finished, this, &ScaleSession::onRunFinished);
    }
    RunStart start;
    start.program = program_;
    start.device = link_->device();
    start.serialNumber = serialNumber_;
    start.modelRow = request.modelRow;
    start.method = request.input.Choice;
    start.weight = request.input.Weight;
    start.gravity = request.input.gravity;
    if (request.input.Choice != 1) {
        start.country = request.country;
        start.location = request.location;
        start.place = request.place;
    }
    start.atUtc = QDateTime::currentDateTimeUtc();
    runFailedLast_ = true; // from here on a failure is the run's (it is set before the error page shows)
    emit runStarted(start);
    run_->start(request.input); // accepted: nothing above refuses it any more
    return true;
}

bool ScaleSession::runActive() const {
    return run_ && run_->active();
}

void ScaleSession::onRunFinished(bool succeeded) {
    RunEnd end;
    end.outcome = succeeded ? RunOutcome::Succeeded : RunOutcome::Failed;
    if (!succeeded)
        end.cause = run_->lastFailure();
    end.atUtc = QDateTime::currentDateTimeUtc();
    emit runEnded(end);
    emit runFinished(succeeded);
}

void ScaleSession::cancelRun(const QString& why) {
    if (!run_ || !run_->cancel())
        return;
    emit runEnded({RunOutcome::Abandoned, why, QDateTime::currentDateTimeUtc()});
}

QString ScaleSession::lastFailure() const {
    return runFailedLast_ && run_ ? run_->lastFailure() : lastFailure_;
}

bool ScaleSession::ErrorWrite() const {
    return run_ && run_->ErrorWrite;
}

void ScaleSession::close() {
    cancelRun(QStringLiteral("the user quit"));
    closeLink();
    emit closed();
}

} // namespace quorrin::session
