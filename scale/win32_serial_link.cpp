#include "scale/win32_serial_link.h"

#include "scale/system_serial_link.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace quorrin::scale {

namespace {

// A read of one byte with no time-outs ends when a byte is there; the bytes queued behind it are then taken
// at once. (The time-out setting meant to end a longer read at its first byte, ReadIntervalTimeout and
// ReadTotalTimeoutMultiplier at MAXDWORD, is not honoured by Wine, which waits for the whole count.)
constexpr DWORD kFirstRead = 1;

bool HungUp(DWORD error) {
    return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF;
}

bool ApplyLineSettings(HANDLE handle, bool modemLines) {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(handle, &dcb))
        return false;
    dcb.BaudRate = CBR_19200;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    dcb.fDtrControl = modemLines ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
    dcb.fRtsControl = modemLines ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
    return SetCommState(handle, &dcb) != 0;
}

} // namespace

std::unique_ptr<SerialLink> MakeSystemSerialLink() {
    return std::make_unique<Win32SerialLink>();
}

QString Win32DevicePath(const QString& device) {
    const QString prefix = QStringLiteral("\\\\.\\");
    return device.startsWith(prefix) ? device : prefix + device;
}

LinkError ClassifyWin32OpenError(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DEV_NOT_EXIST:
        return LinkError::NotFound;
    case ERROR_ACCESS_DENIED: // what Windows answers for a port another program holds
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
        return LinkError::Busy;
    case ERROR_INVALID_FUNCTION: // a device that takes no communications settings
    case ERROR_NOT_SUPPORTED:
        return LinkError::NotSerial;
    default:
        return LinkError::Other;
    }
}

QString Win32ErrorText(DWORD error) {
    wchar_t buffer[512];
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                   buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    QString text = QString::fromWCharArray(buffer, static_cast<qsizetype>(n)).trimmed();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.isEmpty() ? QCoreApplication::translate("SerialLink", "system error %1").arg(error) : text;
}

Win32SerialLink::Win32SerialLink(QObject* parent) : SerialLink(parent) {
    readOv_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    writeOv_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    readNotifier_.setHandle(readOv_.hEvent);
    writeNotifier_.setHandle(writeOv_.hEvent);
    connect(&readNotifier_, &QWinEventNotifier::activated, this, &Win32SerialLink::onReadDone);
    connect(&writeNotifier_, &QWinEventNotifier::activated, this, &Win32SerialLink::onWriteDone);
}

Win32SerialLink::~Win32SerialLink() {
    close();
    readNotifier_.setEnabled(false);
    writeNotifier_.setEnabled(false);
    CloseHandle(readOv_.hEvent);
    CloseHandle(writeOv_.hEvent);
}

bool Win32SerialLink::open(LinkFailure* why) {
    LinkFailure failure;
    if (isOpen()) {
        failure = {LinkError::Busy, QCoreApplication::translate("SerialLink", "the port is already open"), {}};
    } else if (device_.isEmpty() || !readOv_.hEvent || !writeOv_.hEvent) {
        failure = {device_.isEmpty() ? LinkError::NotFound : LinkError::Other,
                   device_.isEmpty() ? QCoreApplication::translate("SerialLink", "no such device")
                                     : Win32ErrorText(GetLastError()),
                   {}};
    } else {
        const QString path = Win32DevicePath(device_);
        HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            failure.error = ClassifyWin32OpenError(error);
            switch (failure.error) {
            case LinkError::NotFound:
                failure.reason = QCoreApplication::translate("SerialLink", "no such device");
                break;
            case LinkError::Busy:
                failure.reason = QCoreApplication::translate("SerialLink", "in use by another program");
                break;
            default:
                failure.reason = Win32ErrorText(error);
                break;
            }
        } else {
            SetupComm(h, kInBufferSize, kInBufferSize);
            // A pseudo-terminal behind Wine's COM port has no modem-control lines; as on Linux, a line that
            // takes the settings but not DTR and RTS is used all the same.
            bool configured = ApplyLineSettings(h, true);
            if (!configured && GetLastError() != ERROR_INVALID_FUNCTION)
                configured = ApplyLineSettings(h, false);
            COMMTIMEOUTS timeouts{0, 0, 0, 0, 0};
            if (configured && SetCommTimeouts(h, &timeouts)) {
                PurgeComm(h, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
                handle_ = h;
                received_.clear();
                writing_.clear();
                queued_.clear();
                readNotifier_.setEnabled(true);
                writeNotifier_.setEnabled(true);
                if (startRead())
                    return true;
                failure = {LinkError::Other, Win32ErrorText(GetLastError()), {}};
                close();
            } else {
                const DWORD error = GetLastError();
                CloseHandle(h);
                failure.error = error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ? LinkError::NotSerial
                                                                                                : LinkError::Other;
                failure.reason = Win32ErrorText(error);
            }
        }
    }
    if (why)
        *why = failure;
    return false;
}

void Win32SerialLink::close() {
    if (!isOpen())
        return;
    CancelIoEx(handle_, nullptr);
    DWORD n = 0;
    if (reading_)
        GetOverlappedResult(handle_, &readOv_, &n, TRUE);
    if (!writing_.isEmpty())
        GetOverlappedResult(handle_, &writeOv_, &n, TRUE);
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    reading_ = false;
    received_.clear();
    writing_.clear();
    queued_.clear();
    ResetEvent(readOv_.hEvent);
    ResetEvent(writeOv_.hEvent);
    readNotifier_.setEnabled(false);
    writeNotifier_.setEnabled(false);
}

void Win32SerialLink::cancelRead() {
    if (!reading_)
        return;
    CancelIoEx(handle_, &readOv_);
    DWORD n = 0;
    GetOverlappedResult(handle_, &readOv_, &n, TRUE);
    reading_ = false;
    ResetEvent(readOv_.hEvent);
}

void Win32SerialLink::clearInput() {
    if (!isOpen()) {
        received_.clear();
        return;
    }
    cancelRead();
    PurgeComm(handle_, PURGE_RXCLEAR);
    received_.clear();
    if (!startRead())
        lose(GetLastError());
}

QByteArray Win32SerialLink::input() {
    const QByteArray taken = received_.left(kInputLen);
    received_.remove(0, taken.size());
    return taken;
}

bool Win32SerialLink::startRead() {
    if (ReadFile(handle_, readBuffer_, kFirstRead, nullptr, &readOv_) || GetLastError() == ERROR_IO_PENDING) {
        reading_ = true;
        return true;
    }
    return false;
}

void Win32SerialLink::onReadDone() {
    if (!reading_)
        return;
    DWORD n = 0;
    if (!GetOverlappedResult(handle_, &readOv_, &n, FALSE)) {
        const DWORD error = GetLastError();
        if (error == ERROR_IO_INCOMPLETE) // a wake-up left over from a read that was cancelled
            return;
        reading_ = false;
        if (error == ERROR_OPERATION_ABORTED && startRead()) // someone purged the line: carry on reading
            return;
        if (HungUp(error)) {
            hangUp();
            return;
        }
        lose(error);
        return;
    }
    reading_ = false;
    if (n == 0) { // a read without time-outs ends empty only at the end of the line's input
        hangUp();
        return;
    }
    keep(readBuffer_, n);
    // The rest of what has come is waiting in the driver: take it now, in one read that ends at once.
    DWORD errors = 0;
    COMSTAT status{};
    if (ClearCommError(handle_, &errors, &status) && status.cbInQue > 0) {
        const DWORD want = std::min<DWORD>(status.cbInQue, static_cast<DWORD>(sizeof readBuffer_));
        DWORD more = 0;
        if ((ReadFile(handle_, readBuffer_, want, nullptr, &readOv_) || GetLastError() == ERROR_IO_PENDING) &&
            GetOverlappedResult(handle_, &readOv_, &more, TRUE))
            keep(readBuffer_, more);
    }
    if (!startRead()) {
        lose(GetLastError());
        return;
    }
    emit bytesArrived();
}

void Win32SerialLink::keep(const char* bytes, DWORD n) {
    // Bytes beyond the receive buffer's size are lost, as they would be in the line's own buffer.
    const qsizetype room = kInBufferSize - received_.size();
    received_.append(bytes, std::min<qsizetype>(room, static_cast<qsizetype>(n)));
}

void Win32SerialLink::hangUp() {
    close();
    emit linkLost(QCoreApplication::translate("SerialLink", "the device hung up"));
}

bool Win32SerialLink::output(QByteArrayView bytes, QString* why) {
    if (!isOpen()) {
        if (why)
            *why = QCoreApplication::translate("SerialLink", "the port is not open");
        return false;
    }
    queued_.append(bytes.data(), bytes.size());
    if (!writing_.isEmpty())
        return true; // goes when the write in flight has ended
    if (startWrite())
        return true;
    if (why)
        *why = Win32ErrorText(GetLastError());
    return false;
}

bool Win32SerialLink::startWrite() {
    writing_ = queued_;
    queued_.clear();
    if (WriteFile(handle_, writing_.constData(), static_cast<DWORD>(writing_.size()), nullptr, &writeOv_) ||
        GetLastError() == ERROR_IO_PENDING)
        return true;
    const DWORD error = GetLastError();
    writing_.clear();
    ResetEvent(writeOv_.hEvent);
    SetLastError(error);
    return false;
}

void Win32SerialLink::onWriteDone() {
    if (writing_.isEmpty())
        return;
    DWORD n = 0;
    if (!GetOverlappedResult(handle_, &writeOv_, &n, FALSE)) {
        const DWORD error = GetLastError();
        if (error == ERROR_IO_INCOMPLETE)
            return;
        writing_.clear();
        queued_.clear();
        ResetEvent(writeOv_.hEvent);
        if (error != ERROR_OPERATION_ABORTED)
            lose(error);
        return;
    }
    writing_.clear();
    if (queued_.isEmpty())
        ResetEvent(writeOv_.hEvent);
    else if (!startWrite()) {
        lose(GetLastError());
        return;
    }
    emit bytesWritten();
}

void Win32SerialLink::lose(DWORD error) {
    const QString reason = Win32ErrorText(error);
    close();
    emit linkLost(reason);
}

} // namespace quorrin::scale
