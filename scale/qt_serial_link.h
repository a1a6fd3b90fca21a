#pragma once
// The serial link on QSerialPort. On a pseudo-terminal the modem-control lines cannot be set; that is
// tolerated, since a real port needs DTR and RTS and a pseudo-terminal has neither.

#include "scale/serial_link.h"

#include <QSerialPort>

namespace quorrin::scale {

class QtSerialLink final : public SerialLink {
    Q_OBJECT
public:
    explicit QtSerialLink(QObject* parent = nullptr);
    ~QtSerialLink() override;

    void setDevice(const QString& device) override { device_ = device; }
    QString device() const override { return device_; }
    bool open(LinkFailure* why) override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    void clearInput() override;
    qsizetype inBufferCount() const override { return port_.bytesAvailable(); }
    QByteArray input() override { return port_.read(kInputLen); }
    bool output(QByteArrayView bytes, QString* why) override;
    qsizetype outBufferCount() const override { return port_.bytesToWrite(); }

private:
    void onError(QSerialPort::SerialPortError error);

    QSerialPort port_;
    QString device_;
};

// How an open that failed is told to the user. exists and accessible are what the file system says of the
// path; qtError is QSerialPort's verdict (which calls both "busy" and "no permission" a PermissionError).
LinkError ClassifyOpenFailure(bool exists, bool accessible, QSerialPort::SerialPortError qtError);

} // namespace quorrin::scale
