#pragma once
// A serial link for unit tests and fuzzing, on the FakeClock. Devices are registered with a responder
// that sees every write and returns the bytes to deliver, in chunks, after delays in fake milliseconds;
// delivery happens while the clock advances, so a test decides exactly when each byte "arrives".

#include "scale/serial_link.h"
#include "tests/support/fake_clock.h"

#include <QByteArray>
#include <QMap>

#include <functional>
#include <memory>
#include <vector>

namespace quorrin::test {

struct FakeChunk {
    QByteArray bytes;
    int delayMs = 1; // after the write (or after the previous chunk); at least 1
};

using FakeResponder = std::function<std::vector<FakeChunk>(const QByteArray& written)>;

class FakeSerialLink final : public scale::SerialLink {
    Q_OBJECT
public:
    explicit FakeSerialLink(FakeClock& clock);
    ~FakeSerialLink() override;

    // A device that opens; responder may be empty (a port with nothing attached).
    void addDevice(const QString& device, FakeResponder responder = {});
    // A device whose open fails with this reason.
    void addFailingDevice(const QString& device, scale::LinkError error, const QString& reason,
                          const QString& group = {});

    // Writes stay "unsent" until completeWrites(); by default they leave at once.
    void setHoldWrites(bool hold) { holdWrites_ = hold; }
    void completeWrites();
    // Every later write is refused with this reason (empty: writes work again).
    void failWrites(const QString& reason) { writeFailure_ = reason; }
    // Bytes arriving now, outside any responder.
    void inject(const QByteArray& bytes);
    // The device fails under the open link (unplugged adapter).
    void loseLink(const QString& reason);

    struct Write {
        QString device;
        QByteArray bytes;
        std::int64_t atMs;
    };
    const std::vector<Write>& writes() const { return writes_; }
    QStringList opened() const { return opened_; }
    qsizetype openCount() const { return opened_.size(); }

    void setDevice(const QString& device) override { device_ = device; }
    QString device() const override { return device_; }
    bool open(scale::LinkFailure* why) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void clearInput() override { in_.clear(); }
    qsizetype inBufferCount() const override { return in_.size(); }
    QByteArray input() override;
    bool output(QByteArrayView bytes, QString* why) override;
    qsizetype outBufferCount() const override { return out_; }

private:
    struct DeviceEntry {
        FakeResponder responder;
        scale::LinkError error = scale::LinkError::None;
        QString reason;
        QString group;
    };
    void schedule(std::vector<FakeChunk> chunks);

    FakeClock& clock_;
    QMap<QString, DeviceEntry> devices_;
    QString device_;
    bool open_ = false;
    bool holdWrites_ = false;
    QString writeFailure_;
    qsizetype out_ = 0;
    QByteArray in_;
    std::vector<Write> writes_;
    QStringList opened_;
    std::vector<std::unique_ptr<Timer>> deliveries_;
    std::uint64_t generation_ = 0; // bumped on close: bytes on their way to a closed port are lost
};

// Opens and closes a link straight away, as the scale session does, for tests (and fuzzers, benchmarks) that
// drive port discovery or the calibration run without a session.
class DirectKeeper final : public scale::LinkKeeper {
public:
    explicit DirectKeeper(scale::SerialLink& link) : link_(link) {}
    bool openLink(const QString& device, scale::LinkFailure* why) override;
    void closeLink() override;

private:
    scale::SerialLink& link_;
};

} // namespace quorrin::test
