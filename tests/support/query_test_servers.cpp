#include "tests/support/query_test_servers.h"

#include <QHostAddress>

namespace quorrin::test {
namespace {

QString EndpointUrl(quint16 port) {
    return QStringLiteral("http://127.0.0.1:%1/zizarazu/phpfiles/sql-link.php").arg(port);
}

} // namespace

SilentServer::SilentServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            ++accepted_;
            held_.append(s); // owned by server_, which closes them when it goes
        }
    });
}

QString SilentServer::url() const {
    return EndpointUrl(server_.serverPort());
}

CannedHttpServer::CannedHttpServer(QByteArray body, int status) : body_(std::move(body)), status_(status) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection())
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { serve(s); });
    });
}

QString CannedHttpServer::url() const {
    return EndpointUrl(server_.serverPort());
}

QByteArray CannedHttpServer::lastRequestBody() const {
    const auto at = lastRequest_.indexOf("\r\n\r\n");
    return at < 0 ? QByteArray() : lastRequest_.mid(at + 4);
}

void CannedHttpServer::serve(QTcpSocket* socket) {
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    const auto headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    qsizetype length = 0;
    for (const QByteArray& line : buffer.left(headerEnd).split('\n'))
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    if (buffer.size() < headerEnd + 4 + length)
        return;
    lastRequest_ = buffer.left(headerEnd + 4 + length);
    pending_.remove(socket);
    if (!raw_.isEmpty())
        socket->write(raw_);
    else
        socket->write("HTTP/1.1 " + QByteArray::number(status_) +
                      " Canned\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body_.size()) +
                      "\r\nConnection: close\r\n\r\n" + body_);
    socket->disconnectFromHost();
}

QString UnusedPortUrl() {
    // Bind a port, note it, and let it go: nothing listens there afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return EndpointUrl(port);
}

} // namespace quorrin::test
