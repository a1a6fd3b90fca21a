#pragma once
// quorrin-scale-sim as a child process on its own pseudo-terminal, for integration tests (and later the
// wizard's end-to-end walks). Its standard input is a pipe, so it ends with the test process at the latest.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace quorrin::test {

class ScaleSimulator {
public:
    // Starts the simulator with these options (a --log file is added) and reads its device path.
    explicit ScaleSimulator(const QStringList& options = {});
    ~ScaleSimulator();

    bool started() const { return !device_.isEmpty(); }
    QString device() const { return device_; }
    QString error() const { return error_; }

    // The frames the simulator has received so far, one hex line each ("69 02 00 01 7F 34 0A F9").
    QStringList frames() const;
    // SIGUSR1: accept and answer from now on.
    void startAccepting();
    // Closes the simulator's standard input, which ends it.
    void closeInput() { process_.closeWriteChannel(); }
    // Waits (event-driven) for the process to end; true when it has.
    bool waitForExit(int ms);
    bool running() const { return process_.state() != QProcess::NotRunning; }
    QByteArray standardError();

    // The binary: $QUORRIN_BUILD_DIR/sim/quorrin-scale-sim when set, else where this build put it.
    static QString binaryPath();

private:
    QTemporaryDir dir_;
    QProcess process_;
    QString device_;
    QString error_;
};

} // namespace quorrin::test
