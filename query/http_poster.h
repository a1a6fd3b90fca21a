#pragma once
// One HTTP POST that blocks its caller until the whole answer is in, as the gravity list exchange needs.
// The real one runs a local event loop that excludes user input; tests can give their own.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace quorrin {

struct HttpResult {
    enum class Status {
        Ok,       // an answer came back (whatever its HTTP status); body holds it, possibly empty
        Failed,   // no answer: the connection could not be made, broke, or the answer was too large
        TimedOut, // no complete answer within the time-out; the request was aborted
        Busy,     // another exchange of this poster is still waiting; nothing was sent
    };
    Status status = Status::Failed;
    QByteArray body;
    QString error; // a description for the user when status is not Ok
};

class HttpPoster {
public:
    virtual ~HttpPoster() = default;
    virtual HttpResult post(const QUrl& url, const QByteArray& contentType, const QByteArray& body) = 0;
};

} // namespace quorrin
