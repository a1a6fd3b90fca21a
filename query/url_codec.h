#pragma once
// Percent-encoding of the gravity list exchange. Plain bytes in, plain text out: shared by the client,
// the service and the fuzzers.

#include <string>
#include <string_view>

namespace quorrin {

// ASCII letters and digits stay; every other byte, the space included, becomes "%" and two upper-case
// hex digits. "+" is never produced.
std::string URLEncode(std::string_view bytes);

// "+" gives a space; "%" reads up to two following characters as a hex number (reading stops at the first
// non-hex character, no digit gives 0), emits that byte and skips past all of them; anything else is its
// own byte. A "%" with nothing after it is read the same way: no digit, so it gives the byte 0.
std::string URLDecode(std::string_view text);

} // namespace quorrin
