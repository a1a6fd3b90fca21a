#pragma once
// The two ports the screenshot programs search: one on which nothing ever answers, for showing a search
// that really runs, and one where a simulated scale (serial number 12345678, statuses 0,1,7,255) answers,
// for pages that come from a real run. Each is the port given, or else, on Linux, one of its own: a silent
// pseudo-terminal, and a quorrin-scale-sim the object starts and ends. Windows has no pseudo-terminals, so
// there both must be given (scripts/windows-check.sh maps them under Wine). Empty device() when there is
// none; error() then says why.

#include <QString>

#include <memory>

namespace quorrin::test {

class SilentPort {
public:
    explicit SilentPort(const QString& given);
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    QString device() const { return device_; }

private:
    int fd_ = -1;
    QString device_;
};

class SimulatedScalePort {
public:
    explicit SimulatedScalePort(const QString& given);
    ~SimulatedScalePort();
    SimulatedScalePort(const SimulatedScalePort&) = delete;
    SimulatedScalePort& operator=(const SimulatedScalePort&) = delete;
    QString device() const { return device_; }
    QString error() const { return error_; }

private:
    struct Own;
    std::unique_ptr<Own> own_;
    QString device_;
    QString error_;
};

} // namespace quorrin::test
