// Figures of the scale link on a real pseudo-terminal, printed, not asserted:
//   1. CPU used while a silent port's 4-second serial-number wait runs out (target: under 1% of a core)
//   2. delay from the byte that completes the 131-byte answer to the end of RdSN (target: median under 5 ms)
//   3. detection time with the scale on the first port, paced at 19200 baud, beside the line's own bound
#include "common/system_clock.h"
#include "scale/port_discovery.h"
#include "scale/qt_serial_link.h"
#include "tests/support/scale_fake_link.h"
#include "tests/support/scale_simulator.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <stdlib.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace quorrin;
using namespace quorrin::scale;

namespace {

double Seconds(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One discovery over the devices; the wall time it took, with the result.
DetectResult Detect(QtSerialLink& link, SystemClock& clock, const QStringList& devices, double* endAt) {
    test::DirectKeeper keeper(link);
    PortDiscovery discovery(link, clock, keeper);
    std::optional<DetectResult> result;
    QEventLoop loop;
    QObject::connect(&discovery, &PortDiscovery::finished, &loop, [&](const DetectResult& r) {
        *endAt = Seconds(CLOCK_MONOTONIC);
        result = r;
        loop.quit();
    });
    discovery.EnumPorts(devices);
    discovery.DetectPort();
    if (!result)
        loop.exec();
    return *result;
}

void SilentPortCpu() {
    test::ScaleSimulator sim({"--silent"});
    SystemClock clock;
    QtSerialLink link;
    const double cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall0 = Seconds(CLOCK_MONOTONIC);
    double end = 0;
    const DetectResult r = Detect(link, clock, {sim.device()}, &end);
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    const double wall = end - wall0;
    std::printf("silent port: waited %.3f s, CPU %.2f ms = %.3f%% of one core (found: %s)\n", wall, cpu * 1000,
                100.0 * cpu / wall, r.found ? "yes" : "no");
}

// The benchmark plays the scale on its own pseudo-terminal: 130 bytes at once when the request comes,
// the last byte 20 ms later, timed from the write of that byte to the end of RdSN.
void CompletionDelay(int rounds) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    const QString device = QString::fromLocal8Bit(ptsname(master));
    const int keep = ::open(ptsname(master), O_RDWR | O_NOCTTY); // keeps the line up between opens
    termios tio{};
    tcgetattr(keep, &tio);
    cfmakeraw(&tio);
    tcsetattr(keep, TCSANOW, &tio);

    QByteArray answer(131, '\0');
    answer[3] = 0x12;
    answer[4] = 0x34;
    answer[5] = 0x56;
    answer[6] = 0x78;
    double lastByteAt = 0;
    QSocketNotifier request(master, QSocketNotifier::Read);
    QObject::connect(&request, &QSocketNotifier::activated, [&] {
        char buf[64];
        if (::read(master, buf, sizeof buf) <= 0)
            return;
        (void)!::write(master, answer.constData(), 130);
        QTimer::singleShot(20, [&] {
            lastByteAt = Seconds(CLOCK_MONOTONIC);
            (void)!::write(master, answer.constData() + 130, 1);
        });
    });

    SystemClock clock;
    QtSerialLink link;
    // The link's own part: RdSN's exchange on a link that stays open, from the write of the last byte
    // to the exchange's result.
    link.setDevice(device);
    if (!link.open(nullptr)) {
        std::printf("cannot open %s\n", qPrintable(device));
        return;
    }
    Exchange exchange(link, clock);
    std::vector<double> rdsn;
    for (int i = 0; i < rounds; ++i) {
        QEventLoop loop;
        double end = 0;
        bool complete = false;
        exchange.start(Exchange::Kind::SerialRead, QByteArray::fromHex("B40700"), [&](const ExchangeResult& r) {
            end = Seconds(CLOCK_MONOTONIC);
            complete = r.outcome == ExchangeOutcome::Reply;
            loop.quit();
        });
        loop.exec();
        if (complete)
            rdsn.push_back((end - lastByteAt) * 1000);
    }
    link.close();
    // The whole of a discovery that finds the scale: open, RdSN, close.
    std::vector<double> detect;
    for (int i = 0; i < rounds; ++i) {
        double end = 0;
        if (Detect(link, clock, {device}, &end).found)
            detect.push_back((end - lastByteAt) * 1000);
    }
    std::sort(rdsn.begin(), rdsn.end());
    std::printf("completing byte to end of RdSN: median %.3f ms, min %.3f ms, max %.3f ms over %zu rounds\n"
                "completing byte to end of DetectPort (RdSN, then the port closed): median %.3f ms\n",
                Median(rdsn), rdsn.empty() ? 0 : rdsn.front(), rdsn.empty() ? 0 : rdsn.back(), rdsn.size(),
                Median(detect));
    ::close(keep);
    ::close(master);
}

void PacedDetection(int rounds) {
    test::ScaleSimulator sim; // paced at 19200 baud
    SystemClock clock;
    QtSerialLink link;
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const double start = Seconds(CLOCK_MONOTONIC);
        double end = 0;
        if (Detect(link, clock, {sim.device()}, &end).found)
            times.push_back((end - start) * 1000);
    }
    const double bound = 134 * 10.0 / 19200 * 1000; // 3 bytes out, 131 back
    std::printf("detection, scale on the first port at 19200 baud: median %.1f ms (min %.1f, max %.1f) over %zu; "
                "line bound %.1f ms\n",
                Median(times), times.empty() ? 0 : *std::min_element(times.begin(), times.end()),
                times.empty() ? 0 : *std::max_element(times.begin(), times.end()), times.size(), bound);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    SilentPortCpu();
    CompletionDelay(rounds);
    PacedDetection(rounds);
    return 0;
}
