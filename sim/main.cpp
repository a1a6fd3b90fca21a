// quorrin-scale-sim: a simulated scale on a pseudo-terminal. Prints the device path on its first line,
// then answers the serial-number, calibration and status requests as the scenario says, paced at the
// 19200-baud line rate, and logs every frame it receives as one line of hex.
#include "scale/frames.h"
#include "sim/scale_model.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

using quorrin::sim::Event;
using quorrin::sim::ScaleModel;
using quorrin::sim::Scenario;

constexpr double kByteSeconds = 10.0 / 19200.0; // start bit, 8 data bits, stop bit
constexpr double kFrameGapSeconds = 0.1;        // a partial frame quiet this long is given up
constexpr std::size_t kFifoBytes = 14;          // receive FIFO trigger level of a 16550 UART

const char kUsage[] =
    "usage: quorrin-scale-sim [OPTIONS]\n"
    "  --serial HEX8        serial number, eight hex digits (default 12345678; 12345A78 is malformed)\n"
    "  --serial-length N    length of the serial-number reply (default 131; 130 is one short)\n"
    "  --refuse N           refuse the first N calibration commands (0x15), then accept (0xF0)\n"
    "  --statuses LIST      statuses for the status polls, e.g. 0,1,7,255; the last repeats (default 0,1,255)\n"
    "  --silent             never answer\n"
    "  --garbage            answer every request with meaningless bytes\n"
    "  --hangup-after N     hang up (close the pseudo-terminal and exit) when frame N+1 arrives\n"
    "  --no-pacing          send replies at once instead of at 19200 baud\n"
    "  --log FILE           log received frames to FILE instead of stderr\n"
    "Signals: SIGUSR1 makes the scale accept and answer from then on; SIGTERM or SIGINT end it.\n"
    "It also ends when its standard input (a pipe or a terminal) closes.\n";

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

bool ParseCount(const char* text, int* out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno || end == text || *end || v < 0 || v > 1000000)
        return false;
    *out = static_cast<int>(v);
    return true;
}

int Usage(const char* problem) {
    std::fprintf(stderr, "quorrin-scale-sim: %s\n%s", problem, kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Scenario scenario;
    bool pacing = true;
    const char* logPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--serial") {
            const char* v = value();
            if (!v || !quorrin::sim::ParseSerial(v, &scenario.serial))
                return Usage("--serial needs eight hex digits");
        } else if (arg == "--serial-length") {
            int n = 0;
            const char* v = value();
            if (!v || !ParseCount(v, &n) || n > 4096)
                return Usage("--serial-length needs a number from 0 to 4096");
            scenario.serialReplyLength = static_cast<std::size_t>(n);
        } else if (arg == "--refuse") {
            const char* v = value();
            if (!v || !ParseCount(v, &scenario.refusals))
                return Usage("--refuse needs a count");
        } else if (arg == "--statuses") {
            const char* v = value();
            if (!v || !quorrin::sim::ParseStatuses(v, &scenario.statuses))
                return Usage("--statuses needs numbers 0 to 255 separated by commas");
        } else if (arg == "--silent") {
            scenario.silent = true;
        } else if (arg == "--garbage") {
            scenario.garbage = true;
        } else if (arg == "--hangup-after") {
            const char* v = value();
            if (!v || !ParseCount(v, &scenario.hangupAfter))
                return Usage("--hangup-after needs a count");
        } else if (arg == "--no-pacing") {
            pacing = false;
        } else if (arg == "--log") {
            logPath = value();
            if (!logPath)
                return Usage("--log needs a file");
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }

    FILE* log = stderr;
    if (logPath) {
        log = std::fopen(logPath, "w");
        if (!log) {
            std::fprintf(stderr, "quorrin-scale-sim: %s: %s\n", logPath, std::strerror(errno));
            return 1;
        }
    }

    sigset_t mask;
    sigemptyset(&mask);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR1})
        sigaddset(&mask, s);
    sigprocmask(SIG_BLOCK, &mask, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    const int sigFd = signalfd(-1, &mask, SFD_CLOEXEC | SFD_NONBLOCK);

    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || sigFd < 0) {
        std::fprintf(stderr, "quorrin-scale-sim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    const char* name = ptsname(master);
    const std::string device = name ? name : "";
    // Holding the slave open keeps the line alive between the clients' opens and keeps its raw mode.
    const int slave = open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (slave < 0 || tcgetattr(slave, &tio) != 0) {
        std::fprintf(stderr, "quorrin-scale-sim: cannot open %s: %s\n", device.c_str(), std::strerror(errno));
        return 1;
    }
    cfmakeraw(&tio);
    cfsetispeed(&tio, B19200);
    cfsetospeed(&tio, B19200);
    tcsetattr(slave, TCSANOW, &tio);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    std::printf("%s\n", device.c_str());
    std::fflush(stdout);

    // Standard input ends the simulator when its parent's pipe or the terminal closes; /dev/null (a
    // background job in a script) is not watched.
    struct stat st {};
    // A terminal only while the simulator is in its foreground: a background job reading it would be stopped.
    const bool watchStdin =
        fstat(STDIN_FILENO, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) ||
                                          (isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp()));

    ScaleModel model(scenario);
    std::deque<std::uint8_t> outQueue;
    double lineFreeAt = 0; // when the byte now on the line has been sent
    double lastInput = Now();
    bool running = true;
    int exitCode = 0;

    auto logEvents = [&](const std::vector<Event>& events) {
        for (const Event& e : events) {
            const std::string hex = quorrin::scale::HexSpaced(quorrin::scale::Bytes(e.frame.data(), e.frame.size()));
            std::fprintf(log, "%s\n", hex.c_str());
            std::fflush(log);
            if (e.hangup) {
                std::fprintf(stderr, "quorrin-scale-sim: hanging up after %d frames\n", scenario.hangupAfter);
                running = false;
                return;
            }
            if (outQueue.empty())
                lineFreeAt = std::max(lineFreeAt, Now());
            outQueue.insert(outQueue.end(), e.reply.begin(), e.reply.end());
        }
    };

    while (running) {
        const double now = Now();
        // Send what the line has had time for, the way a UART's receive FIFO hands it on: in runs of
        // kFifoBytes, and the rest when the line falls quiet at the end of a reply.
        if (!outQueue.empty()) {
            std::size_t due = outQueue.size();
            if (pacing) {
                const double done = (now - lineFreeAt) / kByteSeconds + 1e-9;
                due = done <= 0 ? 0 : std::min(outQueue.size(), static_cast<std::size_t>(done));
                if (due < kFifoBytes && due < outQueue.size())
                    due = 0;
            }
            if (due > 0) {
                const std::string chunk(outQueue.begin(), outQueue.begin() + static_cast<std::ptrdiff_t>(due));
                const ssize_t n = write(master, chunk.data(), chunk.size());
                if (n > 0) {
                    outQueue.erase(outQueue.begin(), outQueue.begin() + n);
                    lineFreeAt += kByteSeconds * static_cast<double>(n);
                }
            }
        }
        if (model.pending() && now - lastInput >= kFrameGapSeconds)
            logEvents(model.flush());
        if (!running)
            break;

        double wait = -1;
        if (!outQueue.empty()) {
            const double bytes = static_cast<double>(std::min(kFifoBytes, outQueue.size()));
            wait = pacing ? std::max(0.0, lineFreeAt + bytes * kByteSeconds - now) : 0.001;
        }
        if (model.pending()) {
            const double gap = std::max(0.0, lastInput + kFrameGapSeconds - now);
            wait = wait < 0 ? gap : std::min(wait, gap);
        }
        pollfd fds[3] = {{master, POLLIN, 0}, {sigFd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        timespec ts{};
        if (wait >= 0) {
            ts.tv_sec = static_cast<time_t>(wait);
            ts.tv_nsec = static_cast<long>((wait - static_cast<double>(ts.tv_sec)) * 1e9);
        }
        const int ready = ppoll(fds, watchStdin ? 3 : 2, wait >= 0 ? &ts : nullptr, nullptr);
        if (ready < 0 && errno != EINTR) {
            std::fprintf(stderr, "quorrin-scale-sim: poll: %s\n", std::strerror(errno));
            exitCode = 1;
            break;
        }
        if (ready <= 0)
            continue;
        if (fds[1].revents & POLLIN) {
            signalfd_siginfo info{};
            while (read(sigFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
                if (info.ssi_signo == SIGUSR1)
                    model.startAccepting();
                else
                    running = false;
            }
        }
        if (watchStdin && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[256];
            const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0)
                running = false;
        }
        if (fds[0].revents & POLLIN) {
            std::uint8_t buf[4096];
            const ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) {
                lastInput = Now();
                logEvents(model.feed(buf, static_cast<std::size_t>(n)));
            }
        }
    }

    close(slave);
    close(master);
    if (log != stderr)
        std::fclose(log);
    return exitCode;
}
