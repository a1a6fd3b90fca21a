#include "tests/support/scale_simulator.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>

namespace quorrin::test {

QString ScaleSimulator::binaryPath() {
    const QString buildDir = qEnvironmentVariable("QUORRIN_BUILD_DIR");
    if (!buildDir.isEmpty()) {
        const QString path = buildDir + QStringLiteral("/sim/quorrin-scale-sim");
        if (QFileInfo::exists(path))
            return path;
    }
    return QStringLiteral(QUORRIN_SCALE_SIM_PATH);
}

ScaleSimulator::ScaleSimulator(const QStringList& options) {
    QStringList args = options;
    args << QStringLiteral("--log") << dir_.filePath(QStringLiteral("frames.log"));
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(binaryPath(), args);
    if (!process_.waitForStarted(10000)) {
        error_ = process_.errorString();
        return;
    }
    // The first line is the device path; QProcess waits on the pipe, not in a sleep loop.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(10000)) {
            error_ = QStringLiteral("no device path from the simulator: ") +
                     QString::fromLocal8Bit(process_.readAllStandardError());
            return;
        }
    }
    device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
}

ScaleSimulator::~ScaleSimulator() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

QStringList ScaleSimulator::frames() const {
    QFile file(dir_.filePath(QStringLiteral("frames.log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void ScaleSimulator::startAccepting() {
    if (process_.processId() > 0)
        ::kill(static_cast<pid_t>(process_.processId()), SIGUSR1);
}

bool ScaleSimulator::waitForExit(int ms) {
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(ms);
}

QByteArray ScaleSimulator::standardError() {
    return process_.readAllStandardError();
}

} // namespace quorrin::test
