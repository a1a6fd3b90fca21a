#pragma once
// The simulated scale's behaviour, free of I/O: bytes in, frames and replies out. quorrin-scale-sim
// puts it on a pseudo-terminal; tests put it behind a fake serial link.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorrin::sim {

inline constexpr std::uint8_t kRefusal = 0x15; // what a refused or malformed command gets

struct Scenario {
    std::array<std::uint8_t, 4> serial = {0x12, 0x34, 0x56, 0x78}; // bytes 3 to 6 of the serial reply
    std::size_t serialReplyLength = 131;
    int refusals = 0;                        // calibration commands refused before the first is accepted
    std::vector<int> statuses = {0, 1, 255}; // answers to status requests; the last one repeats
    bool silent = false;                     // never answers
    bool garbage = false;                    // answers every request with bytes of no meaning
    int hangupAfter = -1;                    // hang up when a frame arrives after this many (-1: never)
};

// Eight hexadecimal digits ("12345678", "12345A78") as the four bytes of the serial reply.
bool ParseSerial(const std::string& text, std::array<std::uint8_t, 4>* out);
// "0,1,7,255": numbers from 0 to 255.
bool ParseStatuses(const std::string& text, std::vector<int>* out);

struct Event {
    enum class Kind { SerialRequest, Command, StatusRequest, BadCrc, Junk };
    Kind kind = Kind::Junk;
    std::vector<std::uint8_t> frame; // the bytes received
    std::vector<std::uint8_t> reply; // what to send back (possibly nothing)
    bool hangup = false;             // the scale hangs up instead of answering
};

class ScaleModel {
public:
    explicit ScaleModel(Scenario scenario) : scenario_(std::move(scenario)) {}

    // Takes received bytes; returns every frame they complete, in order, each with its reply.
    std::vector<Event> feed(const std::uint8_t* data, std::size_t size);
    // The line has been quiet: an incomplete frame is given up as junk.
    std::vector<Event> flush();
    bool pending() const { return !buffer_.empty(); }

    // From now on commands are accepted and the scale answers (SIGUSR1 in the simulator).
    void startAccepting();

    const Scenario& scenario() const { return scenario_; }
    int framesReceived() const { return frames_; }

private:
    Event answer(Event::Kind kind, std::vector<std::uint8_t> frame);
    std::vector<std::uint8_t> serialReply() const;

    Scenario scenario_;
    std::vector<std::uint8_t> buffer_;
    int frames_ = 0;
    int refused_ = 0;
    std::size_t statusIndex_ = 0;
    bool hungUp_ = false;
};

} // namespace quorrin::sim
