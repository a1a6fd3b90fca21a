#include "scale/port_discovery.h"

#include "common/qt_bytes.h"
#include "common/settings_files.h"
#include "scale/frames.h"

#include <QCoreApplication>

namespace quorrin::scale {

PortDiscovery::PortDiscovery(SerialLink& link, Clock& clock, LinkKeeper& keeper, QObject* parent)
    : QObject(parent), link_(link), keeper_(keeper), exchange_(link, clock, this) {}

void PortDiscovery::EnumPorts(const QStringList& devices) {
    ports_ = scale::EnumPorts(devices);
}

bool PortDiscovery::DetectPort() {
    if (running_ || link_.exchangeInProgress())
        return false;
    running_ = true;
    result_ = DetectResult{};
    next_ = 0;
    keeper_.closeLink();
    if (ports_.empty()) {
        result_.noCandidates = true;
        end(false);
        return true;
    }
    tryNext();
    return true;
}

void PortDiscovery::tryNext() {
    // Ports that do not open are skipped in this loop; the first one that opens is asked, and the
    // search goes on from onSerialRead.
    while (next_ < ports_.size()) {
        const PortCandidate candidate = ports_[next_++]; // a copy: a slot of trying() may rebuild the list
        ++result_.tried;
        emit trying(candidate.device, static_cast<int>(next_), static_cast<int>(ports_.size()));
        LinkFailure why;
        if (!keeper_.openLink(candidate.device, &why)) {
            result_.unopened.push_back({candidate.device, why.error, why.reason, why.group});
            continue;
        }
        RdSN();
        return;
    }
    end(false);
}

void PortDiscovery::RdSN() {
    if (!exchange_.start(Exchange::Kind::SerialRead, ToQByteArray(kSerialRequest),
                         [this](const ExchangeResult& r) { onSerialRead(r); }))
        onSerialRead({ExchangeOutcome::Busy,
                      {},
                      QCoreApplication::translate("PortDiscovery", "the serial link was busy with another exchange")});
}

void PortDiscovery::onSerialRead(const ExchangeResult& r) {
    const QString device = link_.device();
    switch (r.outcome) {
    case ExchangeOutcome::Reply: {
        const std::string serial = SerialFromReply(AsBytes(r.reply));
        result_.SerialNum = QString::fromLatin1(serial.data(), static_cast<qsizetype>(serial.size()));
        if (CheckSerial(serial)) {
            result_.device = device;
            keeper_.closeLink();
            end(true);
            return;
        }
        result_.wrongAnswers << QStringLiteral("%1: %2").arg(device, result_.SerialNum);
        break;
    }
    case ExchangeOutcome::TimedOut:
        result_.SerialNum.clear();
        result_.silent << device;
        result_.silentBytes.push_back(r.received);
        break;
    case ExchangeOutcome::LinkLost:
    case ExchangeOutcome::WriteFailed:
    case ExchangeOutcome::Busy:
        result_.SerialNum.clear();
        result_.unopened.push_back({device, LinkError::Other, r.reason, {}});
        break;
    }
    keeper_.closeLink();
    tryNext();
}

void PortDiscovery::end(bool found) {
    result_.found = found;
    running_ = false;
    emit finished(result_);
}

QString IncompleteAnswerText(const QString& device, qsizetype got, qsizetype expected) {
    return QCoreApplication::translate("PortDiscovery", "%1: the scale's answer was incomplete (%2 bytes of %3).")
        .arg(device)
        .arg(got)
        .arg(expected);
}

QString TryingText(const QString& device, int index, int count) {
    return QCoreApplication::translate("PortDiscovery", "Trying %1 (%2 of %3)...").arg(device).arg(index).arg(count);
}

QStringList DescribeFailure(const DetectResult& r) {
    QStringList lines;
    if (r.noCandidates)
        lines << QCoreApplication::translate(
                     "PortDiscovery", "No serial ports were found on this computer. Connect the scale's cable, or name "
                                      "its device with --port (for example --port %1).")
                     .arg(examplePortName());
    for (const PortFailure& f : r.unopened) {
        switch (f.error) {
        case LinkError::PermissionDenied:
            if (!f.group.isEmpty() && f.group != QLatin1String("root"))
                lines << QCoreApplication::translate(
                             "PortDiscovery",
                             "%1: permission denied. The port belongs to the group %2: add your user to it "
                             "(sudo usermod -aG %2 $USER), then log out and in again.")
                             .arg(f.device, f.group);
            else
                lines << QCoreApplication::translate(
                             "PortDiscovery", "%1: permission denied. Add your user to the group that owns the port "
                                              "(usually dialout: sudo usermod -aG dialout $USER), then log out and in "
                                              "again.")
                             .arg(f.device);
            break;
        case LinkError::Busy:
            lines << QCoreApplication::translate("PortDiscovery",
                                                 "%1: in use by another program. Close that program and try again.")
                         .arg(f.device);
            break;
        case LinkError::NotFound:
            lines << QCoreApplication::translate("PortDiscovery",
                                                 "%1: no such device. Check that the cable or adapter is plugged in.")
                         .arg(f.device);
            break;
        case LinkError::NotSerial:
            lines
                << QCoreApplication::translate("PortDiscovery", "%1: not a serial port (%2).").arg(f.device, f.reason);
            break;
        case LinkError::None:
        case LinkError::Other:
            lines << QStringLiteral("%1: %2.").arg(f.device, f.reason);
            break;
        }
    }
    for (qsizetype i = 0; i < r.silent.size(); ++i) {
        const qsizetype got =
            i < static_cast<qsizetype>(r.silentBytes.size()) ? r.silentBytes[static_cast<std::size_t>(i)] : 0;
        if (got > 0)
            lines << IncompleteAnswerText(r.silent[i], got, static_cast<qsizetype>(kSerialReplyLength));
        else
            lines << QCoreApplication::translate("PortDiscovery", "%1: no answer.").arg(r.silent[i]);
    }
    for (const QString& answer : r.wrongAnswers)
        lines << QCoreApplication::translate("PortDiscovery", "%1 (not a valid serial number).").arg(answer);
    return lines;
}

} // namespace quorrin::scale
