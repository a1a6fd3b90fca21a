// The gate's reading of a request's framing, on every prefix a slow client could have sent so far: it
// must never read past the bytes, a Complete request must end within them, and once Complete or Refused
// the verdict must not change as more bytes come.
#include "service/request_framing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quorrin::service::CheckFraming;
    using quorrin::service::Framing;
    quorrin::service::FramingLimits limits;
    limits.maxHeadBytes = 512;
    limits.maxBodyBytes = 256;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Framing whole = CheckFraming(bytes, limits);
    if (whole.state == Framing::State::Complete && whole.length > size)
        std::abort();
    if (whole.state == Framing::State::Incomplete && size >= quorrin::service::FramingBytesNeeded(limits))
        std::abort();
    // A prefix that was already decided decides the whole the same way.
    for (std::size_t cut = 0; cut < size; cut += 1 + cut / 8) {
        const Framing part = CheckFraming(bytes.substr(0, cut), limits);
        if (part.state == Framing::State::Incomplete)
            continue;
        if (part.state != whole.state || part.length != whole.length || part.status != whole.status)
            std::abort();
    }
    return 0;
}
