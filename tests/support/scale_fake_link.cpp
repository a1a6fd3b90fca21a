#include "tests/support/scale_fake_link.h"

#include <algorithm>

namespace quorrin::test {

FakeSerialLink::FakeSerialLink(FakeClock& clock) : clock_(clock) {}
FakeSerialLink::~FakeSerialLink() = default;

void FakeSerialLink::addDevice(const QString& device, FakeResponder responder) {
    devices_[device] = DeviceEntry{std::move(responder), scale::LinkError::None, {}, {}};
}

void FakeSerialLink::addFailingDevice(const QString& device, scale::LinkError error, const QString& reason,
                                      const QString& group) {
    devices_[device] = DeviceEntry{{}, error, reason, group};
}

bool FakeSerialLink::open(scale::LinkFailure* why) {
    const auto it = devices_.constFind(device_);
    scale::LinkFailure failure;
    if (open_)
        failure = {scale::LinkError::Busy, QStringLiteral("the port is already open"), {}};
    else if (it == devices_.constEnd())
        failure = {scale::LinkError::NotFound, QStringLiteral("no such device"), {}};
    else if (it->error != scale::LinkError::None)
        failure = {it->error, it->reason, it->group};
    if (failure.error != scale::LinkError::None) {
        if (why)
            *why = failure;
        return false;
    }
    open_ = true;
    in_.clear();
    out_ = 0;
    opened_ << device_;
    return true;
}

void FakeSerialLink::close() {
    open_ = false;
    in_.clear();
    out_ = 0;
    ++generation_;
}

QByteArray FakeSerialLink::input() {
    const QByteArray taken = in_.left(scale::kInputLen);
    in_.remove(0, taken.size());
    return taken;
}

bool FakeSerialLink::output(QByteArrayView bytes, QString* why) {
    if (!open_ || !writeFailure_.isEmpty()) {
        if (why)
            *why = open_ ? writeFailure_ : QStringLiteral("the port is not open");
        return false;
    }
    const QByteArray written = bytes.toByteArray();
    writes_.push_back({device_, written, clock_.nowMs()});
    if (holdWrites_)
        out_ += written.size();
    const auto it = devices_.constFind(device_);
    if (it != devices_.constEnd() && it->responder)
        schedule(it->responder(written));
    return true;
}

void FakeSerialLink::completeWrites() {
    out_ = 0;
    emit bytesWritten();
}

void FakeSerialLink::inject(const QByteArray& bytes) {
    if (!open_)
        return;
    in_.append(bytes);
    emit bytesArrived();
}

void FakeSerialLink::loseLink(const QString& reason) {
    close();
    emit linkLost(reason);
}

void FakeSerialLink::schedule(std::vector<FakeChunk> chunks) {
    int at = 0;
    const std::uint64_t generation = generation_;
    for (FakeChunk& chunk : chunks) {
        at += std::max(1, chunk.delayMs);
        auto timer = clock_.createTimer();
        timer->setSingleShot(true);
        Timer* raw = timer.get();
        QObject::connect(raw, &Timer::timeout, this, [this, bytes = chunk.bytes, generation] {
            if (generation == generation_)
                inject(bytes);
        });
        raw->start(at);
        deliveries_.push_back(std::move(timer));
    }
}

} // namespace quorrin::test

namespace quorrin::test {

bool DirectKeeper::openLink(const QString& device, scale::LinkFailure* why) {
    if (link_.isOpen())
        link_.close();
    link_.setDevice(device);
    return link_.open(why);
}

void DirectKeeper::closeLink() {
    if (link_.isOpen())
        link_.close();
}

} // namespace quorrin::test
