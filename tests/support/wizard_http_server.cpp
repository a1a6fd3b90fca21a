#include "tests/support/wizard_http_server.h"

#include <QTcpSocket>

namespace quorrin::test {

LocalHttpServer::LocalHttpServer(QByteArray statusLine) : statusLine_(std::move(statusLine)) {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
                socket->setProperty("request", request);
                if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
                    return;
                ++requests_;
                lastRequest_ = request;
                socket->setProperty("answered", true);
                emit requestReceived();
                if (statusLine_.isEmpty())
                    return;
                const QByteArray body = "<html><body>" + statusLine_ + "</body></html>";
                socket->write("HTTP/1.1 " + statusLine_ + "\r\nContent-Type: text/html\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        }
    });
    server_.listen(QHostAddress::LocalHost, 0);
}

QString LocalHttpServer::url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

quint16 closedLocalPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace quorrin::test
