#pragma once
// Finding the port where the scale answers: each candidate is opened, asked for the serial number
// (RdSN) and closed again, highest port number first; the first well-formed serial number wins.
//
// A port that cannot be opened (missing, busy, no permission) is skipped and its reason kept, so a search
// over several ports still reaches the scale, and a failed search can tell the user what stood in the way.
//
// A refused exchange start (another exchange holds the link's token) counts as a failed port: it is kept in
// `unopened` with the reason, closed, and the search goes on with the next candidate, so a search always ends.
// The same goes for a request the line would not take (a failed write).
//
// Usage (UI thread); `keeper` opens and closes the link (the scale session):
//     PortDiscovery discovery(link, clock, keeper);
//     discovery.EnumPorts(CandidateDevices(settings.ports));   // when the model page loads
//     connect(&discovery, &PortDiscovery::finished, page, &Page::onDetected);
//     discovery.DetectPort();                                  // Next; returns at once
// finished() may be emitted before DetectPort() returns (no candidates, or none of them opens); check
// running() after the call before waiting in an event loop.

#include "common/clock.h"
#include "scale/exchange.h"
#include "scale/port_list.h"
#include "scale/serial_link.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace quorrin::scale {

struct PortFailure {
    QString device;
    LinkError error = LinkError::None;
    QString reason;
    QString group; // PermissionDenied: the group that may open the port, when known
};

// What one search found or why it found nothing.
struct DetectResult {
    bool found = false;
    QString SerialNum; // on success the eight digits; otherwise what the last read returned ("" if none)
    QString device;    // on success the scale's port; the link is left closed, set to this device
    int tried = 0;     // candidates attempted (opened or not)
    std::vector<PortFailure> unopened; // ports skipped because they could not be opened, in order
    QStringList silent;                // opened, but no complete answer within 4 s
    std::vector<qsizetype> silentBytes; // for each entry of silent: the bytes of an answer that had come (0: none)
    QStringList wrongAnswers;          // answered, but not with eight decimal digits ("device: serial")
    bool noCandidates = false;         // nothing to try at all
};

class PortDiscovery : public QObject {
    Q_OBJECT
public:
    PortDiscovery(SerialLink& link, Clock& clock, LinkKeeper& keeper, QObject* parent = nullptr);

    // Builds the candidate list from device names (see port_list.h for numbering and order).
    void EnumPorts(const QStringList& devices);
    const std::vector<PortCandidate>& Ports() const { return ports_; }

    // Starts a search over Ports(). Ignored (false) while a search is running or another exchange (the
    // calibration run's) is on the link: a second Next or Retry must not put a second request on the line.
    bool DetectPort();
    bool running() const { return running_; }

    const DetectResult& lastResult() const { return result_; }

signals:
    // Before each candidate is opened: its device, its place (1-based) and the number of candidates.
    void trying(const QString& device, int index, int count);
    void finished(const quorrin::scale::DetectResult& result);

private:
    void tryNext();
    void RdSN();
    void onSerialRead(const ExchangeResult& result);
    void end(bool found);

    SerialLink& link_;
    LinkKeeper& keeper_;
    Exchange exchange_;
    std::vector<PortCandidate> ports_;
    std::size_t next_ = 0;
    bool running_ = false;
    DetectResult result_;
};

// "Trying /dev/ttyUSB0 (2 of 3)..."
QString TryingText(const QString& device, int index, int count);

// "/dev/ttyUSB0: the scale's answer was incomplete (130 bytes of 131)."
QString IncompleteAnswerText(const QString& device, qsizetype got, qsizetype expected);

// One line per obstacle, with what the user can do about it, for the error page and the CLI.
QStringList DescribeFailure(const DetectResult& result);

} // namespace quorrin::scale
