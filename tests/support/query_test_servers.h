#pragma once
// Misbehaving HTTP peers for transport tests, on 127.0.0.1 and a free port, served by the test's own
// event loop (which the transport's blocking exchange keeps running):
// - SilentServer accepts connections and never answers (the time-out);
// - CannedHttpServer answers every request with one fixed body, and keeps the last request it got; or with
//   fixed raw bytes (status line, headers and body as they are, a body cut short included);
// - UnusedPortUrl() names a port where nothing listens.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace quorrin::test {

class SilentServer {
public:
    SilentServer();
    QString url() const;
    int accepted() const { return accepted_; }

private:
    QTcpServer server_;
    QList<QTcpSocket*> held_;
    int accepted_ = 0;
};

class CannedHttpServer {
public:
    // body goes out as it is (already sealed, or empty), with the given HTTP status.
    explicit CannedHttpServer(QByteArray body, int status = 200);
    QString url() const;
    void setBody(QByteArray body) { body_ = std::move(body); }
    // From now on these bytes are the whole answer, and the connection is closed after them.
    void setRawAnswer(QByteArray bytes) { raw_ = std::move(bytes); }
    // The last request as received: request line, headers and body.
    QByteArray lastRequest() const { return lastRequest_; }
    QByteArray lastRequestBody() const;

private:
    void serve(QTcpSocket* socket);

    QTcpServer server_;
    QByteArray body_;
    QByteArray raw_;
    int status_;
    QByteArray lastRequest_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

QString UnusedPortUrl();

} // namespace quorrin::test
