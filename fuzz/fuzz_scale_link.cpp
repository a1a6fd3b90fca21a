// Arbitrary reply bytes, split into arbitrary pieces at arbitrary times, through port discovery and the
// calibration run on the fake link and the fake clock. Neither may crash, hang, send a malformed frame,
// or report its end other than exactly once.
#include "scale/calibration_run.h"
#include "scale/port_discovery.h"
#include "tests/support/scale_fake_link.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace quorrin;
using namespace quorrin::scale;

namespace {

// Hands out the fuzzer's bytes; zeros once they run out (silence).
class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    bool empty() const { return pos_ >= size_; }
    QByteArray bytes(std::size_t n) {
        n = std::min(n, size_ - std::min(size_, pos_));
        QByteArray out(reinterpret_cast<const char*>(data_ + pos_), static_cast<qsizetype>(n));
        pos_ += n;
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Each write gets 0 to 3 pieces of reply, each after 1 to 5100 ms; a control byte may pull the plug.
test::FakeResponder Responder(Script& script, test::FakeSerialLink& link) {
    return [&script, &link](const QByteArray&) {
        std::vector<test::FakeChunk> chunks;
        if (script.empty())
            return chunks;
        const std::uint8_t control = script.byte();
        if (control == 0xFF) {
            link.loseLink("gone");
            return chunks;
        }
        for (int i = 0; i < (control & 3); ++i) {
            const int delay = 1 + script.byte() * 20;
            std::size_t length = script.byte();
            if (length == 0xFF)
                length = 131;
            chunks.push_back({script.bytes(length), delay});
        }
        return chunks;
    };
}

bool WellFormed(const QByteArray& w) {
    if (w == QByteArray::fromHex("B40700"))
        return true;
    if (w.size() != 8 || static_cast<std::uint8_t>(w[0]) != kCommandByte)
        return false;
    const auto* d = reinterpret_cast<const std::uint8_t*>(w.constData());
    const std::uint16_t crc = CRC(Bytes(d, 8));
    return d[6] == (crc >> 8) && d[7] == (crc & 0xFF);
}

class Host final : public CalibrationHost {
public:
    explicit Host(Clock& clock) : timer_(clock.createTimer()) { timer_->setInterval(1000); }
    void setStatus(const QString&) override {}
    void showMessage(const Message&) override {}
    void showBusy() override {}
    Timer& pollTimer() override { return *timer_; }
    void showScaleError() override {}
    void showSuccess() override {}

private:
    std::unique_ptr<Timer> timer_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script(data, size);
    test::FakeClock clock;
    test::FakeSerialLink link(clock);
    const std::uint8_t mode = script.byte();
    const int ports = 1 + (mode >> 4) % 3;
    QStringList devices;
    for (int i = 0; i < ports; ++i) {
        const QString device = QStringLiteral("/dev/ttyS%1").arg(i);
        link.addDevice(device, Responder(script, link));
        devices << device;
    }

    test::DirectKeeper keeper(link);
    PortDiscovery discovery(link, clock, keeper);
    int detected = 0;
    bool found = false;
    QObject::connect(&discovery, &PortDiscovery::finished, [&](const DetectResult& r) {
        ++detected;
        found = r.found;
        if (r.found && !CheckSerial(r.SerialNum.toStdString()))
            std::abort();
    });
    discovery.EnumPorts(devices);
    discovery.DetectPort();
    // One attempt per port, 4.5 s at most each.
    clock.advanceUntil([&] { return detected > 0; }, ports * 4600);
    if (detected != 1)
        std::abort();

    link.setDevice(devices.first());
    Host host(clock);
    CalibrationRun run(link, clock, host, keeper);
    int finished = 0;
    QObject::connect(&run, &CalibrationRun::finished, [&](bool) { ++finished; });
    run.start({static_cast<std::int16_t>(mode & 1 ? 1 : 2), 2000, 9.81f});
    // A scale may stay busy for ever; ten minutes of fake time is plenty to shake out the paths.
    for (int s = 0; s < 600 && finished == 0; ++s)
        clock.advance(1000);
    if (finished > 1)
        std::abort();
    for (const auto& w : link.writes())
        if (!WellFormed(w.bytes))
            std::abort();
    (void)found;
    return 0;
}
