#include "query/qt_http_poster.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace quorrin {

QtHttpPoster::QtHttpPoster(Clock& clock, int timeoutMs) : clock_(clock), timeoutMs_(timeoutMs > 0 ? timeoutMs : 1) {}

HttpResult QtHttpPoster::post(const QUrl& url, const QByteArray& contentType, const QByteArray& body) {
    HttpResult result;
    if (busy_) {
        result.status = HttpResult::Status::Busy;
        result.error = QStringLiteral("Another exchange with the server is still in progress.");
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
    std::unique_ptr<QNetworkReply> reply(manager_.post(request, body));

    QEventLoop loop;
    bool timedOut = false;
    bool tooLarge = false;
    std::unique_ptr<Timer> deadline = clock_.createTimer();
    deadline->setSingleShot(true);
    QObject::connect(deadline.get(), &Timer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > kMaxAnswerBytes && !tooLarge) {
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
        result.error = QStringLiteral("The server did not answer within %1 seconds.").arg(timeoutMs_ / 1000.0);
        return result;
    }
    if (tooLarge) {
        result.error = QStringLiteral("The server's answer is larger than %1 bytes.").arg(kMaxAnswerBytes);
        return result;
    }
    // Any complete HTTP answer counts, whatever its status code: the body is the answer. Errors below 200
    // (connection, proxy) and the protocol ones (a cut-off body among them) leave no answer to trust.
    const int code = reply->error();
    const bool httpStatusOnly = (code >= 201 && code < 300) || (code >= 401 && code < 500);
    if ((code == QNetworkReply::NoError || httpStatusOnly) &&
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        result.status = HttpResult::Status::Ok;
        result.body = reply->readAll();
        return result;
    }
    result.error = reply->errorString();
    return result;
}

} // namespace quorrin
