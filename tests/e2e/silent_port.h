#pragma once
// A serial port on which nothing ever answers, for showing a search that really runs: the one given, or
// else, on Linux, a pseudo-terminal of its own whose far end stays silent. Empty device() when there is none.

#include <QString>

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

} // namespace quorrin::test
