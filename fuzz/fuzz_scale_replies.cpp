// Every reader of scale reply bytes on arbitrary input.
#include "scale/frames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorrin::scale;
    const Bytes reply(data, size);
    const std::string serial = SerialFromReply(reply);
    if (serial.size() > 8)
        std::abort();
    if (CheckSerial(serial) && size < 7)
        std::abort();
    const int status = StatusFromReply(reply);
    if (status < 0 || status > 255)
        std::abort();
    (void)ReplyAccepted(reply);
    (void)CRC(reply);
    (void)HexSpaced(reply);
    return 0;
}
