#pragma once
// The start-up Internet check, behind an interface so that page tests answer it without a network.

#include <QString>

namespace quorrin {

class ConnectionProbe {
public:
    virtual ~ConnectionProbe() = default;
    // True when `url` gave an HTTP answer of any status (an error page counts); false for a refused
    // connection, an unknown host, a time-out or any other failure. Blocks the caller until it knows, while
    // the event loop runs without user input.
    virtual bool reachable(const QString& url) = 0;
};

} // namespace quorrin
