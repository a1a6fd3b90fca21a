// Deciphering hex text of any shape, and the round trip of arbitrary bytes.
#include "query/rc4.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    quorrin::clsRC4 rc4;
    const auto plain = rc4.DecryptString(input, "MAPLEHOUNDBRISKET", true);
    if (!plain || plain->size() != (size + 1) / 2)
        std::abort();
    const auto cipher = rc4.EncryptString(input, {}, true);
    if (!cipher || cipher->size() != size * 2)
        std::abort();
    const auto back = rc4.DecryptString(*cipher, {}, true);
    if (!back || *back != input)
        std::abort();
    return 0;
}
