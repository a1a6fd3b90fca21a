#pragma once
// The serial link on the Win32 communications API (Windows has no Qt Serial Port here). The port is opened
// for overlapped I/O; a read of the next byte is always pending and one write at most, and their completion
// events wake the Qt event loop through QWinEventNotifier, so everything stays on the thread that owns the
// link. No time-outs are set on the port: the exchanges keep their own deadlines.
//
// Device names: "COM3" (what the registry lists) or the full "\\.\COM3"; both open \\.\COM3, which is the
// only form that reaches COM10 and above.

#include "scale/serial_link.h"

#include <QWinEventNotifier>

#include <windows.h>

namespace quorrin::scale {

class Win32SerialLink final : public SerialLink {
    Q_OBJECT
public:
    explicit Win32SerialLink(QObject* parent = nullptr);
    ~Win32SerialLink() override;

    void setDevice(const QString& device) override { device_ = device; }
    QString device() const override { return device_; }
    bool open(LinkFailure* why) override;
    void close() override;
    bool isOpen() const override { return handle_ != INVALID_HANDLE_VALUE; }
    void clearInput() override;
    qsizetype inBufferCount() const override { return received_.size(); }
    QByteArray input() override;
    bool output(QByteArrayView bytes, QString* why) override;
    qsizetype outBufferCount() const override { return writing_.size() + queued_.size(); }

private:
    bool startRead(); // false with the reason in GetLastError()
    void onReadDone();
    bool startWrite();
    void onWriteDone();
    // Cancels the pending read and waits for it to end; what it had read is dropped.
    void cancelRead();
    void keep(const char* bytes, DWORD n);
    void hangUp();
    void lose(DWORD error);

    QString device_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    OVERLAPPED readOv_{};
    OVERLAPPED writeOv_{};
    QWinEventNotifier readNotifier_;
    QWinEventNotifier writeNotifier_;
    bool reading_ = false;
    char readBuffer_[kInBufferSize];
    QByteArray received_; // read from the port, not yet taken by input()
    QByteArray writing_;  // the bytes of the write in flight
    QByteArray queued_;   // bytes given while a write was in flight
};

// The device path CreateFileW opens for a port name: "COM3" and "\\.\COM3" both give \\.\COM3.
QString Win32DevicePath(const QString& device);

// How a failed CreateFileW (its GetLastError code) is told to the user.
LinkError ClassifyWin32OpenError(DWORD error);

// The system's own words for an error code, without the trailing line break and full stop.
QString Win32ErrorText(DWORD error);

} // namespace quorrin::scale
