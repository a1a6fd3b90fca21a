#include "wizard/qt_connection_probe.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopedValueRollback>
#include <QUrl>

#include <memory>

namespace quorrin {

QtConnectionProbe::QtConnectionProbe(Clock& clock, int timeoutMs) : clock_(clock), timeoutMs_(timeoutMs) {}

bool QtConnectionProbe::reachable(const QString& url) {
    if (busy_)
        return false;
    QScopedValueRollback<bool> guard(busy_, true);

    const QUrl target(url, QUrl::StrictMode);
    if (!target.isValid() || target.host().isEmpty())
        return false;
    QNetworkRequest request(target);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quorrin"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply> reply(network_.get(request));
    QEventLoop loop;
    bool answered = false;
    auto settle = [&] {
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            answered = true;
        if (answered || reply->isFinished())
            loop.quit();
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, settle);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, settle);
    std::unique_ptr<Timer> deadline = clock_.createTimer();
    deadline->setSingleShot(true);
    QObject::connect(deadline.get(), &Timer::timeout, &loop, &QEventLoop::quit);
    deadline->start(timeoutMs_);

    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline->stop();
    answered = answered || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    QObject::disconnect(reply.get(), nullptr, &loop, nullptr);
    if (!reply->isFinished())
        reply->abort();
    return answered;
}

} // namespace quorrin
