#include "scale/qt_serial_link.h"

#include "scale/system_serial_link.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorrin::scale {

namespace {

// The group that may read and write the device (dialout for most serial ports on Linux), or "".
QString PortGroup(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 || (st.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        return {};
    const group* g = ::getgrgid(st.st_gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString();
}

// True when the line's other end has gone (poll reports a hang-up), not a passing read failure.
bool HungUp(int fd) {
    pollfd p{fd, POLLIN, 0};
    return fd >= 0 && ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

} // namespace

std::unique_ptr<SerialLink> MakeSystemSerialLink() {
    return std::make_unique<QtSerialLink>();
}

LinkError ClassifyOpenFailure(bool exists, bool accessible, QSerialPort::SerialPortError qtError) {
    if (!exists || qtError == QSerialPort::DeviceNotFoundError)
        return LinkError::NotFound;
    if (!accessible)
        return LinkError::PermissionDenied;
    switch (qtError) {
    case QSerialPort::PermissionError: // the file may be opened, so someone holds it (lock file or TIOCEXCL)
    case QSerialPort::OpenError:
        return LinkError::Busy;
    case QSerialPort::UnsupportedOperationError: // termios refused: not a terminal at all
        return LinkError::NotSerial;
    default:
        return LinkError::Other;
    }
}

QtSerialLink::QtSerialLink(QObject* parent) : SerialLink(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &SerialLink::bytesArrived);
    connect(&port_, &QSerialPort::bytesWritten, this, [this] { emit bytesWritten(); });
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialLink::onError);
}

QtSerialLink::~QtSerialLink() {
    port_.close();
}

bool QtSerialLink::open(LinkFailure* why) {
    LinkFailure failure;
    if (port_.isOpen()) {
        failure = {LinkError::Busy, QCoreApplication::translate("SerialLink", "the port is already open"), {}};
    } else {
        // A bare name ("ttyUSB0") means a device under /dev, as QSerialPort itself reads it.
        const QString location = device_.startsWith(QLatin1Char('/')) || device_.startsWith(QLatin1Char('.'))
                                     ? device_
                                     : QStringLiteral("/dev/") + device_;
        const QByteArray path = QFileInfo(location).absoluteFilePath().toLocal8Bit();
        const bool exists = !device_.isEmpty() && QFileInfo::exists(location);
        errno = 0;
        const bool accessible = exists && ::access(path.constData(), R_OK | W_OK) == 0;
        const int accessErrno = errno;

        port_.setPortName(device_);
        port_.setBaudRate(QSerialPort::Baud19200);
        port_.setDataBits(QSerialPort::Data8);
        port_.setParity(QSerialPort::NoParity);
        port_.setStopBits(QSerialPort::OneStop);
        port_.setFlowControl(QSerialPort::NoFlowControl);
        port_.setReadBufferSize(kInBufferSize);
        if (exists && accessible && port_.open(QIODevice::ReadWrite)) {
            // Modem-control ioctls fail on a pseudo-terminal ("Inappropriate ioctl for device"); carry on.
            port_.setDataTerminalReady(true);
            port_.setRequestToSend(true);
            port_.setBreakEnabled(false);
            port_.clearError();
            port_.clear(QSerialPort::AllDirections);
            return true;
        }
        const QSerialPort::SerialPortError qtError = port_.error();
        failure.error = ClassifyOpenFailure(exists, accessible, qtError);
        switch (failure.error) {
        case LinkError::NotFound:
            failure.reason = QCoreApplication::translate("SerialLink", "no such device");
            break;
        case LinkError::PermissionDenied:
            failure.reason = QString::fromLocal8Bit(std::strerror(accessErrno ? accessErrno : EACCES));
            failure.group = PortGroup(path);
            break;
        case LinkError::Busy:
            failure.reason = QCoreApplication::translate("SerialLink", "in use by another program");
            break;
        default:
            failure.reason = port_.errorString();
            break;
        }
        port_.clearError();
    }
    if (why)
        *why = failure;
    return false;
}

void QtSerialLink::close() {
    if (port_.isOpen())
        port_.close();
    port_.clearError();
}

void QtSerialLink::clearInput() {
    port_.clear(QSerialPort::Input);
    port_.readAll(); // whatever Qt had buffered before the flush
}

bool QtSerialLink::output(QByteArrayView bytes, QString* why) {
    if (!port_.isOpen()) {
        if (why)
            *why = QCoreApplication::translate("SerialLink", "the port is not open");
        return false;
    }
    if (port_.write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    // A device that vanished has closed the port from onError already; anything else is told as it is.
    if (why)
        *why = port_.isOpen() ? port_.errorString()
                              : QCoreApplication::translate("SerialLink", "the port closed while writing");
    if (port_.isOpen())
        port_.clearError();
    return false;
}

void QtSerialLink::onError(QSerialPort::SerialPortError error) {
    // A vanished USB adapter shows up as a resource error. A pseudo-terminal whose other end has gone reads as
    // end of file, which QSerialPort reports as a read error; either way the device is gone, and saying so
    // now ends a run at once instead of at its next poll.
    if (!port_.isOpen())
        return;
    QString reason;
    if (error == QSerialPort::ResourceError)
        reason = port_.errorString();
    else if (error == QSerialPort::ReadError && HungUp(port_.handle()))
        reason = QCoreApplication::translate("SerialLink",
                                             "the device hung up"); // errorString() would hold a stale errno here
    else
        return;
    port_.close();
    port_.clearError();
    emit linkLost(reason);
}

} // namespace quorrin::scale
