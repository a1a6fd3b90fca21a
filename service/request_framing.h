#pragma once
// Where one HTTP request ends, read from the bytes a connection has sent so far, before the HTTP library
// sees any of them. Requests that a proxy in front could frame differently from the library (two
// lengths, a length beside chunked coding, no Host in HTTP/1.1, a length that is not a plain number) are
// refused here, so the library only ever reads requests whose end is beyond doubt.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorrin::service {

struct FramingLimits {
    std::size_t maxHeadBytes = 8 * 1024; // request line and headers; a client's are about 200 bytes
    std::size_t maxBodyBytes = 16 * 1024;
};

struct Framing {
    enum class State {
        Incomplete, // more bytes are needed
        Complete,   // length: the bytes of the whole request, head and body
        Refused,    // status, reason (for the log) and message (for the client)
    };
    State state = State::Incomplete;
    std::size_t length = 0;
    unsigned status = 0;
    std::string reason;
    std::string message;
};

// The most bytes CheckFraming needs to see to decide under limits: a reader that buffers this much and
// still hears Incomplete has a fault of its own.
std::size_t FramingBytesNeeded(const FramingLimits& limits);

Framing CheckFraming(std::string_view bytes, const FramingLimits& limits);

} // namespace quorrin::service
