#pragma once
// The Internet check over QNetworkAccessManager: one GET without cache, redirects not followed; the first
// response header of any status settles it, and the request is dropped without reading the body.

#include "common/clock.h"
#include "wizard/connection_probe.h"

#include <QNetworkAccessManager>

namespace quorrin {

class QtConnectionProbe final : public ConnectionProbe {
public:
    static constexpr int kDefaultTimeoutMs = 10000; // a probe that never answers must not hang the start

    explicit QtConnectionProbe(Clock& clock, int timeoutMs = kDefaultTimeoutMs);
    // Runs a local event loop without user input. A call while one is running returns false at once.
    bool reachable(const QString& url) override;

private:
    Clock& clock_;
    int timeoutMs_;
    QNetworkAccessManager network_;
    bool busy_ = false;
};

} // namespace quorrin
