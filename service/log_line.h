#pragma once
// Texts from clients, made safe for the service's log.

#include <string>
#include <string_view>

namespace quorrin::service {

// text fit for one log line: backslash, line breaks and other control bytes written as \\, \n, \r, \xNN.
std::string OneLine(std::string_view text);

} // namespace quorrin::service
