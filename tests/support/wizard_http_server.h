#pragma once
// A tiny HTTP server on 127.0.0.1 for the Internet check: it answers every request with one fixed status
// line, or, when told to stay silent, accepts connections and never answers.

#include <QByteArray>
#include <QObject>
#include <QTcpServer>

namespace quorrin::test {

class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    // statusLine e.g. "404 Not Found"; empty: accept and never answer.
    explicit LocalHttpServer(QByteArray statusLine);
    bool listening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    QString url() const;
    int requests() const { return requests_; }
    QByteArray lastRequest() const { return lastRequest_; }

signals:
    void requestReceived(); // a complete request head has arrived (before any answer)

private:
    QTcpServer server_;
    QByteArray statusLine_;
    int requests_ = 0;
    QByteArray lastRequest_;
};

// A port on 127.0.0.1 on which nothing listens (bound, then released).
quint16 closedLocalPort();

} // namespace quorrin::test
