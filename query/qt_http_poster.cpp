#include "query/qt_http_poster.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace quorrin {
namespace {

// QNetworkReply reports an HTTP status of 3xx, 4xx or 5xx as an error as well; those answers arrived whole.
// The errors that mean no whole answer came: no connection, a connection that broke (a body cut short
// among them), a cancelled or refused exchange, a reply that is not HTTP.
bool NoWholeAnswer(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolFailure:
        return true;
    default:
        return false;
    }
}

} // namespace

QtHttpPoster::QtHttpPoster(Clock& clock, int timeoutMs) : clock_(clock), timeoutMs_(timeoutMs > 0 ? timeoutMs : 1) {}

HttpResult QtHttpPoster::post(const QUrl& url, const QByteArray& contentType, const QByteArray& body) {
    HttpResult result;
    if (busy_) {
        result.status = HttpResult::Status::Busy;
        result.error = QCoreApplication::translate("Query", "Another exchange with the server is still in progress.");
        return result;
    }
    busy_ = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{busy_};

    QNetworkRequest request(url);
    request.setRawHeader("Content-Type", contentType);
    // The same request object must not be retried or answered from a cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A redirect is an answer like any other: its body is shown, the Location is not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(manager_.post(request, body));

    QEventLoop loop;
    bool timedOut = false;
    bool tooLarge = false;
    qint64 received = 0;
    qint64 announced = -1; // the answer's Content-Length as the reply knows it, -1 when none

    std::unique_ptr<Timer> deadline = clock_.createTimer();
    deadline->setSingleShot(true);
    QObject::connect(deadline.get(), &Timer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 bytes, qint64 total) {
        received = bytes;
        announced = total;
        if (bytes > kMaxAnswerBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline->start(timeoutMs_);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline->stop();

    if (timedOut) {
        result.status = HttpResult::Status::TimedOut;
        result.error = QCoreApplication::translate("Query", "The server did not answer within %1 seconds.")
                           .arg(timeoutMs_ / 1000.0);
        return result;
    }
    if (tooLarge) {
        result.error =
            QCoreApplication::translate("Query", "The server's answer is larger than %1 bytes.").arg(kMaxAnswerBytes);
        return result;
    }
    // Any complete HTTP answer counts, whatever its status code: the body is the answer. With an error
    // status the reply reports that status even when the connection broke mid-body, so the length is
    // compared as well.
    const bool cutShort = announced >= 0 && received < announced;
    if (!NoWholeAnswer(reply->error()) && !cutShort &&
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        result.status = HttpResult::Status::Ok;
        result.body = reply->readAll();
        return result;
    }
    result.error = cutShort && !NoWholeAnswer(reply->error())
                       ? QCoreApplication::translate("Query", "The server's answer broke off after %1 of %2 bytes.")
                             .arg(received)
                             .arg(announced)
                       : reply->errorString();
    return result;
}

} // namespace quorrin
