#pragma once
// What port discovery and the calibration run need of a serial port, nothing more. One link object
// serves the whole program: discovery points it at each candidate device in turn, the run uses it after.

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

namespace quorrin::scale {

// Why a port could not be opened. Each value says what the user can do about it.
enum class LinkError {
    None,
    NotFound,         // the device does not exist (unplugged, or a typing error in --port)
    Busy,             // another program holds the port
    PermissionDenied, // the user may not open it (on Linux: not in the dialout group)
    NotSerial,        // the path exists but is not a serial device
    Other,            // anything else; the reason text says what
};

struct LinkFailure {
    LinkError error = LinkError::None;
    QString reason; // the system's own words, for the user
    QString group;  // PermissionDenied: the group whose members may open the port, when there is one
};

inline constexpr qsizetype kInputLen = 256;      // one read returns at most this many bytes
inline constexpr qsizetype kInBufferSize = 4096; // receive buffer of the line

class SerialLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialLink() override = default;

    // The device to use at the next open (a path such as /dev/ttyUSB0); an open link is not moved.
    virtual void setDevice(const QString& device) = 0;
    virtual QString device() const = 0;

    // Opens the device at 19200,N,8,1, no handshaking, DTR and RTS on. False with the reason when it fails.
    virtual bool open(LinkFailure* why) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual void clearInput() = 0;                 // drops every byte received so far
    virtual qsizetype inBufferCount() const = 0;   // bytes received and not yet read
    virtual QByteArray input() = 0;                // everything waiting, at most kInputLen bytes
    // Queues the bytes and returns at once; false, with the system's words in why, when the line would not
    // take them (the caller then fails its attempt without waiting for an answer).
    virtual bool output(QByteArrayView bytes, QString* why) = 0;
    virtual qsizetype outBufferCount() const = 0;  // 0 once everything written has left

    // At most one exchange is on the line at a time, whoever started it (discovery or the run): an
    // Exchange takes this token while it runs and refuses to start while another holds it. Only Exchange
    // can take or release it.
    bool exchangeInProgress() const { return exchanging_; }

signals:
    void bytesArrived();                  // wakes a wait; never carries protocol meaning
    void bytesWritten();                  // some queued bytes have left
    void linkLost(const QString& reason); // the device failed or vanished; the link has closed itself

private:
    friend class Exchange;
    bool exchanging_ = false;
};

// Opening and closing the link is the business of one owner (the scale session); discovery and the run ask
// it through this, so nothing else in the program opens or closes the port.
class LinkKeeper {
public:
    virtual ~LinkKeeper() = default;
    // Points the link at device and opens it (an open link is closed first). False with the reason.
    virtual bool openLink(const QString& device, LinkFailure* why) = 0;
    // Closes the link when it is open.
    virtual void closeLink() = 0;
};

} // namespace quorrin::scale
