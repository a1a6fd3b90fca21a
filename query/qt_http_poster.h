#pragma once

#include "common/clock.h"
#include "query/http_poster.h"

#include <QNetworkAccessManager>

namespace quorrin {

// HttpPoster over QNetworkAccessManager. post() waits in a local event loop that excludes user input, so
// timers and network events go on but no click reaches a page meanwhile. A post() made from inside that
// loop (a timer handler, say) is refused as Busy rather than nested. A single-shot timer from the clock
// aborts the request after timeoutMs.
//
// Every complete HTTP answer is the answer, whatever its status (redirects are not followed); a failed
// connection, the time-out, a body cut short or an answer above kMaxAnswerBytes is a failure.
class QtHttpPoster final : public HttpPoster {
public:
    // An answer larger than this is not a gravity list answer: the request is aborted as Failed.
    static constexpr qint64 kMaxAnswerBytes = 2 * 1024 * 1024;

    QtHttpPoster(Clock& clock, int timeoutMs);
    HttpResult post(const QUrl& url, const QByteArray& contentType, const QByteArray& body) override;

private:
    Clock& clock_;
    int timeoutMs_;
    bool busy_ = false;
    QNetworkAccessManager manager_;
};

} // namespace quorrin
