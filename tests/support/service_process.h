#pragma once
// A running quorrin-gravityd on 127.0.0.1 and a free port, with a database of its own in a temporary
// directory (seeded on start, removed afterwards). For transport, CLI and wizard tests.
//
//   quorrin::test::GravityServiceProcess service;
//   ASSERT_TRUE(service.start()) << service.failure();
//   settings.serverUrl = service.url();   // http://127.0.0.1:PORT/zizarazu/phpfiles/sql-link.php
//
// The program is found as $QUORRIN_BUILD_DIR/service/quorrin-gravityd (ctest sets QUORRIN_BUILD_DIR),
// else beside the build tree this fixture was compiled in.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace quorrin::test {

class GravityServiceProcess {
public:
    GravityServiceProcess() = default;
    ~GravityServiceProcess();
    GravityServiceProcess(const GravityServiceProcess&) = delete;
    GravityServiceProcess& operator=(const GravityServiceProcess&) = delete;

    // Starts the service and waits (at most 20 s) for its "listening on" line. key: QUORRIN_QUERY_KEY for
    // the service (empty: its default). extraArgs are added to the command line.
    bool start(const QByteArray& key = {}, const QStringList& extraArgs = {});
    // SIGTERM and wait; true when it exited cleanly with code 0.
    bool stop();

    QString url() const;
    quint16 port() const { return port_; }
    QString databasePath() const;
    QString failure() const { return failure_; }
    // Everything the service wrote to stderr so far (its request log).
    QByteArray log();

    static QString programPath();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> process_;
    quint16 port_ = 0;
    QString failure_;
    QByteArray log_;
};

} // namespace quorrin::test
