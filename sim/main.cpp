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

struct Options {
    Scenario scenario;
    bool pacing = true;
    const char* logPath = nullptr;
};

// The command line; -1 to go on, or the exit code (0 after --help, 2 for a usage error).
int ReadOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--serial") {
            const char* v = value();
            if (!v || !quorrin::sim::ParseSerial(v, &o->scenario.serial))
                return Usage("--serial needs eight hex digits");
        } else if (arg == "--serial-length") {
            int n = 0;
            const char* v = value();
            if (!v || !ParseCount(v, &n) || n > 4096)
                return Usage("--serial-length needs a number from 0 to 4096");
            o->scenario.serialReplyLength = static_cast<std::size_t>(n);
        } else if (arg == "--refuse") {
            const char* v = value();
            if (!v || !ParseCount(v, &o->scenario.refusals))
                return Usage("--refuse needs a count");
        } else if (arg == "--statuses") {
            const char* v = value();
            if (!v || !quorrin::sim::ParseStatuses(v, &o->scenario.statuses))
                return Usage("--statuses needs numbers 0 to 255 separated by commas");
        } else if (arg == "--silent") {
            o->scenario.silent = true;
        } else if (arg == "--garbage") {
            o->scenario.garbage = true;
        } else if (arg == "--hangup-after") {
            const char* v = value();
            if (!v || !ParseCount(v, &o->scenario.hangupAfter))
                return Usage("--hangup-after needs a count");
        } else if (arg == "--no-pacing") {
            o->pacing = false;
        } else if (arg == "--log") {
            o->logPath = value();
            if (!o->logPath)
                return Usage("--log needs a file");
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    return -1;
}

// The signals arrive on a descriptor that the loop polls; SIGPIPE is ignored. -1 when that fails.
int BlockSignals() {
    sigset_t mask;
    sigemptyset(&mask);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR1})
        sigaddset(&mask, s);
    sigprocmask(SIG_BLOCK, &mask, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return signalfd(-1, &mask, SFD_CLOEXEC | SFD_NONBLOCK);
}

struct Line {
    int master = -1;
    int slave = -1;
    std::string device;
};

// A pseudo-terminal in raw mode at 19200 baud. False, with the reason on stderr, when it cannot be had.
bool OpenLine(Line* line) {
    line->master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (line->master < 0 || grantpt(line->master) != 0 || unlockpt(line->master) != 0) {
        std::fprintf(stderr, "quorrin-scale-sim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
        return false;
    }
    const char* name = ptsname(line->master);
    line->device = name ? name : "";
    // Holding the slave open keeps the line alive between the clients' opens and keeps its raw mode.
    line->slave = open(line->device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (line->slave < 0 || tcgetattr(line->slave, &tio) != 0) {
        std::fprintf(stderr, "quorrin-scale-sim: cannot open %s: %s\n", line->device.c_str(), std::strerror(errno));
        return false;
    }
    cfmakeraw(&tio);
    cfsetispeed(&tio, B19200);
    cfsetospeed(&tio, B19200);
    tcsetattr(line->slave, TCSANOW, &tio);
    fcntl(line->master, F_SETFL, fcntl(line->master, F_GETFL) | O_NONBLOCK);
    return true;
}

// Standard input ends the simulator when its parent's pipe or the terminal closes; /dev/null (a background
// job in a script) is not watched, nor a terminal while the simulator is not in its foreground (a background
// job reading it would be stopped).
bool WatchStdin() {
    struct stat st {};
    return fstat(STDIN_FILENO, &st) == 0 &&
           (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) ||
            (isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp()));
}

// The scale on its line: reads frames, logs them, and sends the model's replies at the line rate.
class Simulator {
public:
    Simulator(const Options& options, const Line& line, int sigFd, FILE* log)
        : model_(options.scenario), hangupAfter_(options.scenario.hangupAfter), pacing_(options.pacing),
          master_(line.master), sigFd_(sigFd), log_(log), watchStdin_(WatchStdin()) {}

    // Until a signal, the end of standard input or a hang-up; the exit code.
    int run() {
        while (running_) {
            const double now = Now();
            sendDue(now);
            if (model_.pending() && now - lastInput_ >= kFrameGapSeconds)
                logEvents(model_.flush());
            if (!running_)
                break;
            if (!waitAndRead(now))
                return 1;
        }
        return 0;
    }

private:
    // Sends what the line has had time for, the way a UART's receive FIFO hands it on: in runs of
    // kFifoBytes, and the rest when the line falls quiet at the end of a reply.
    void sendDue(double now) {
        if (outQueue_.empty())
            return;
        std::size_t due = outQueue_.size();
        if (pacing_) {
            const double done = (now - lineFreeAt_) / kByteSeconds + 1e-9;
            due = done <= 0 ? 0 : std::min(outQueue_.size(), static_cast<std::size_t>(done));
            if (due < kFifoBytes && due < outQueue_.size())
                due = 0;
        }
        if (due == 0)
            return;
        const std::string chunk(outQueue_.begin(), outQueue_.begin() + static_cast<std::ptrdiff_t>(due));
        const ssize_t n = write(master_, chunk.data(), chunk.size());
        if (n > 0) {
            outQueue_.erase(outQueue_.begin(), outQueue_.begin() + n);
            lineFreeAt_ += kByteSeconds * static_cast<double>(n);
        }
    }

    // Each frame as one line of hex; its reply queued for the line, or the hang-up it asks for.
    void logEvents(const std::vector<Event>& events) {
        for (const Event& e : events) {
            const std::string hex = quorrin::scale::HexSpaced(quorrin::scale::Bytes(e.frame.data(), e.frame.size()));
            std::fprintf(log_, "%s\n", hex.c_str());
            std::fflush(log_);
            if (e.hangup) {
                std::fprintf(stderr, "quorrin-scale-sim: hanging up after %d frames\n", hangupAfter_);
                running_ = false;
                return;
            }
            if (outQueue_.empty())
                lineFreeAt_ = std::max(lineFreeAt_, Now());
            outQueue_.insert(outQueue_.end(), e.reply.begin(), e.reply.end());
        }
    }

    // How long the loop may sleep: until the next run of bytes is due or a partial frame is given up;
    // negative for no limit.
    double nextWait(double now) const {
        double wait = -1;
        if (!outQueue_.empty()) {
            const double bytes = static_cast<double>(std::min(kFifoBytes, outQueue_.size()));
            wait = pacing_ ? std::max(0.0, lineFreeAt_ + bytes * kByteSeconds - now) : 0.001;
        }
        if (model_.pending()) {
            const double gap = std::max(0.0, lastInput_ + kFrameGapSeconds - now);
            wait = wait < 0 ? gap : std::min(wait, gap);
        }
        return wait;
    }

    // One wait for the line, the signals and standard input, and what came; false when polling failed.
    bool waitAndRead(double now) {
        const double wait = nextWait(now);
        pollfd fds[3] = {{master_, POLLIN, 0}, {sigFd_, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        timespec ts{};
        if (wait >= 0) {
            ts.tv_sec = static_cast<time_t>(wait);
            ts.tv_nsec = static_cast<long>((wait - static_cast<double>(ts.tv_sec)) * 1e9);
        }
        const int ready = ppoll(fds, watchStdin_ ? 3 : 2, wait >= 0 ? &ts : nullptr, nullptr);
        if (ready < 0 && errno != EINTR) {
            std::fprintf(stderr, "quorrin-scale-sim: poll: %s\n", std::strerror(errno));
            return false;
        }
        if (ready <= 0)
            return true;
        if (fds[1].revents & POLLIN)
            readSignals();
        if (watchStdin_ && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[256];
            if (read(STDIN_FILENO, buf, sizeof buf) <= 0)
                running_ = false;
        }
        if (fds[0].revents & POLLIN) {
            std::uint8_t buf[4096];
            const ssize_t n = read(master_, buf, sizeof buf);
            if (n > 0) {
                lastInput_ = Now();
                logEvents(model_.feed(buf, static_cast<std::size_t>(n)));
            }
        }
        return true;
    }

    // SIGUSR1: accept from now on; any other: stop.
    void readSignals() {
        signalfd_siginfo info{};
        while (read(sigFd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            if (info.ssi_signo == SIGUSR1)
                model_.startAccepting();
            else
                running_ = false;
        }
    }

    ScaleModel model_;
    int hangupAfter_;
    bool pacing_;
    int master_;
    int sigFd_;
    FILE* log_;
    bool watchStdin_;
    std::deque<std::uint8_t> outQueue_;
    double lineFreeAt_ = 0; // when the byte now on the line has been sent
    double lastInput_ = Now();
    bool running_ = true;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int code = ReadOptions(argc, argv, &options); code >= 0)
        return code;

    FILE* log = stderr;
    if (options.logPath) {
        log = std::fopen(options.logPath, "w");
        if (!log) {
            std::fprintf(stderr, "quorrin-scale-sim: %s: %s\n", options.logPath, std::strerror(errno));
            return 1;
        }
    }
    const int sigFd = BlockSignals();
    Line line;
    if (sigFd < 0) {
        std::fprintf(stderr, "quorrin-scale-sim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    if (!OpenLine(&line))
        return 1;
    std::printf("%s\n", line.device.c_str());
    std::fflush(stdout);

    const int exitCode = Simulator(options, line, sigFd, log).run();

    close(line.slave);
    close(line.master);
    if (log != stderr)
        std::fclose(log);
    return exitCode;
}
