#include "session/journal_recorder.h"

#include "common/rule_text.h"
#include "common/settings.h"
#include "scale/frames.h"

namespace quorrin::session {

QString ReplyText(const scale::FrameRecord& frame) {
    switch (frame.meaning) {
    case scale::ReplyMeaning::Accepted:
        return QStringLiteral("accepted");
    case scale::ReplyMeaning::Refused:
        return QStringLiteral("refused");
    case scale::ReplyMeaning::Status:
        return QStringLiteral("status %1").arg(frame.status);
    case scale::ReplyMeaning::NoAnswer:
        return QStringLiteral("no answer");
    case scale::ReplyMeaning::LinkLost:
        return QStringLiteral("link lost");
    case scale::ReplyMeaning::NotSent:
        return QStringLiteral("not sent");
    }
    return {};
}

namespace {

QString HexText(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    return QString::fromStdString(scale::HexSpaced(scale::Bytes(data, static_cast<std::size_t>(bytes.size()))));
}

} // namespace

JournalRecorder::JournalRecorder(ScaleSession& session, QString path, QObject* parent)
    : QObject(parent), path_(std::move(path)), off_(path_ == Settings::kJournalOff) {
    connect(&session, &ScaleSession::runStarted, this, &JournalRecorder::onStarted);
    connect(&session, &ScaleSession::frameExchanged, this, &JournalRecorder::onFrame);
    connect(&session, &ScaleSession::runEnded, this, &JournalRecorder::onEnded);
}

JournalRecorder::~JournalRecorder() {
    if (open_ && recorded_) {
        QString ignored;
        journal_.finish(last_->id, journal::outcome::kAbandoned, QStringLiteral("the program ended during the run"), &ignored);
    }
}

QString JournalRecorder::problemText(const QString& path, const QString& reason) {
    return QCoreApplication::translate(
               "JournalRecorder", "This calibration could not be recorded in the calibration journal (%1: %2). The "
                                  "calibration itself is not affected.")
        .arg(path, reason);
}

void JournalRecorder::note(const QString& reason) {
    if (problem_.isEmpty())
        problem_ = reason;
}

void JournalRecorder::onStarted(const RunStart& start) {
    journal::JournalRecord r;
    r.run.program = start.program == QLatin1String("quorrin-cli") ? QStringLiteral("terminal")
                                                                    : QStringLiteral("wizard");
    r.run.version = VersionNumber();
    r.run.device = start.device;
    r.run.serial = start.serialNumber;
    r.run.model = start.modelRow;
    if (start.method == 1) {
        r.run.method = QStringLiteral("weights");
        r.run.weightGrams = start.weight;
    } else {
        r.run.method = QStringLiteral("gravity");
        // What the scale got: whole units of 0.0001 m/s2.
        r.run.gravity = scale::GravityToUnits(start.gravity) / 10000.0;
        r.run.place = start.place;
        r.run.country = start.country;
        r.run.location = start.location;
    }
    const QDateTime at = start.atUtc.isValid() ? start.atUtc : QDateTime::currentDateTimeUtc();
    r.startedUtc = journal::UtcText(at);
    r.startedOffset = journal::OffsetText(at);
    r.outcome = journal::outcome::kRunning;
    last_ = r;
    open_ = true;
    recorded_ = false;
    problem_.clear();
    if (off_)
        return;

    QString error;
    if (!journal_.isOpen() && !journal_.open(path_, &error)) {
        note(error);
        return;
    }
    const auto id = journal_.begin(r.run, &error, at);
    if (!id) {
        note(error);
        return;
    }
    last_->id = *id;
    recorded_ = true;
}

void JournalRecorder::onFrame(const scale::FrameRecord& frame) {
    if (!open_)
        return;
    journal::JournalFrame f;
    f.sent = frame.sentAtUtc.isValid() ? frame.sentAtUtc : QDateTime::currentDateTimeUtc();
    f.hex = HexText(frame.sent);
    f.reply = ReplyText(frame);
    last_->frames.push_back(f);
    if (!recorded_)
        return;
    QString error;
    if (!journal_.addFrame(last_->id, f, &error))
        note(error);
}

void JournalRecorder::onEnded(const RunEnd& end) {
    if (!open_)
        return;
    open_ = false;
    const QDateTime at = end.atUtc.isValid() ? end.atUtc : QDateTime::currentDateTimeUtc();
    last_->endedUtc = journal::UtcText(at);
    last_->endedOffset = journal::OffsetText(at);
    switch (end.outcome) {
    case RunOutcome::Succeeded:
        last_->outcome = journal::outcome::kSuccess;
        break;
    case RunOutcome::Failed:
        last_->outcome = journal::outcome::kFailed;
        break;
    case RunOutcome::Abandoned:
        last_->outcome = journal::outcome::kAbandoned;
        break;
    }
    last_->cause = end.cause;
    if (recorded_) {
        QString error;
        if (!journal_.finish(last_->id, last_->outcome, last_->cause, &error, at))
            note(error);
    }
    if (!problem_.isEmpty() && !told_) {
        told_ = true;
        emit problemAfterRun(problemText(path_, problem_));
    }
}

} // namespace quorrin::session
