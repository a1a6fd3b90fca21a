#include "tests/support/service_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcessEnvironment>

namespace quorrin::test {

QString GravityServiceProcess::programPath() {
    QString build = qEnvironmentVariable("QUORRIN_BUILD_DIR");
    if (build.isEmpty())
        build = QStringLiteral(QUORRIN_FIXTURE_BUILD_DIR);
    return QDir(build).filePath(QStringLiteral("service/quorrin-gravityd"));
}

GravityServiceProcess::~GravityServiceProcess() {
    stop();
}

bool GravityServiceProcess::start(const QByteArray& key, const QStringList& extraArgs) {
    dir_ = std::make_unique<QTemporaryDir>();
    if (!dir_->isValid()) {
        failure_ = QStringLiteral("no temporary directory");
        return false;
    }
    process_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QUORRIN_QUERY_KEY"));
    if (!key.isEmpty())
        env.insert(QStringLiteral("QUORRIN_QUERY_KEY"), QString::fromLatin1(key));
    process_->setProcessEnvironment(env);
    QStringList args{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--db"),
                     QStringLiteral("sqlite:") + databasePath()};
    args += extraArgs;
    process_->start(programPath(), args);
    if (!process_->waitForStarted(10000)) {
        failure_ = programPath() + QStringLiteral(": ") + process_->errorString();
        return false;
    }
    // The first line on stdout is "listening on 127.0.0.1:PORT".
    const QDeadlineTimer deadline(20000);
    while (!process_->canReadLine()) {
        if (process_->state() != QProcess::Running || deadline.hasExpired() ||
            !process_->waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            log_ += process_->readAllStandardError();
            failure_ = QStringLiteral("the service did not report its port: ") + QString::fromLocal8Bit(log_);
            return false;
        }
    }
    const QByteArray line = process_->readLine().trimmed();
    const qsizetype colon = line.lastIndexOf(':');
    bool ok = false;
    port_ = colon > 0 && line.startsWith("listening on ") ? line.mid(colon + 1).toUShort(&ok) : 0;
    if (!ok || port_ == 0) {
        failure_ = QStringLiteral("unexpected first line: ") + QString::fromLatin1(line);
        return false;
    }
    return true;
}

bool GravityServiceProcess::stop() {
    if (!process_ || process_->state() == QProcess::NotRunning)
        return process_ && process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0;
    process_->terminate();
    if (!process_->waitForFinished(10000)) {
        process_->kill();
        process_->waitForFinished(5000);
        return false;
    }
    log_ += process_->readAllStandardError();
    return process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0;
}

QString GravityServiceProcess::url() const {
    return QStringLiteral("http://127.0.0.1:%1/zizarazu/phpfiles/sql-link.php").arg(port_);
}

QString GravityServiceProcess::databasePath() const {
    return dir_ ? dir_->filePath(QStringLiteral("gravity.db")) : QString();
}

QByteArray GravityServiceProcess::log() {
    if (process_)
        log_ += process_->readAllStandardError();
    return log_;
}

} // namespace quorrin::test
