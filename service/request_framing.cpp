#include "service/request_framing.h"

#include <optional>

namespace quorrin::service {
namespace {

constexpr std::size_t kChunkSlack = 128; // chunk-size lines and CRLFs around a body of at most maxBodyBytes

Framing Refuse(unsigned status, std::string reason, std::string message) {
    Framing f;
    f.state = Framing::State::Refused;
    f.status = status;
    f.reason = std::move(reason);
    f.message = std::move(message);
    return f;
}

Framing Unreadable(std::string reason) {
    return Refuse(400, std::move(reason), "The request cannot be read.");
}

Framing TooLarge() {
    return Refuse(413, "too-large", "The request is too large.");
}

Framing Complete(std::size_t length) {
    Framing f;
    f.state = Framing::State::Complete;
    f.length = length;
    return f;
}

// One line from at, without its LF and an optional CR before it; nullopt when the LF has not come yet.
std::optional<std::string_view> LineAt(std::string_view bytes, std::size_t at, std::size_t* next) {
    const auto lf = bytes.find('\n', at);
    if (lf == std::string_view::npos)
        return std::nullopt;
    std::string_view line = bytes.substr(at, lf - at);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    *next = lf + 1;
    return line;
}

bool IsTokenChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b >= 0x7F)
        return false;
    return std::string_view("\"(),/:;<=>?@[\\]{}").find(c) == std::string_view::npos;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view TrimmedValue(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
        v.remove_suffix(1);
    return v;
}

bool AllDigits(std::string_view v) {
    return !v.empty() && v.find_first_not_of("0123456789") == std::string_view::npos;
}

// The end of a chunked body that starts at from, or Incomplete / Refused.
Framing ChunkedEnd(std::string_view bytes, std::size_t from, const FramingLimits& limits) {
    std::size_t at = from;
    std::size_t decoded = 0;
    for (;;) {
        std::size_t next = 0;
        const auto line = LineAt(bytes, at, &next);
        if (!line)
            break;
        const std::string_view size = line->substr(0, line->find(';'));
        if (size.empty() || size.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
            return Unreadable("bad-chunk");
        if (size.size() > 6)
            return TooLarge();
        const std::size_t n = std::stoul(std::string(size), nullptr, 16);
        at = next;
        if (n == 0) {
            // Trailer lines up to an empty one.
            for (;;) {
                const auto trailer = LineAt(bytes, at, &next);
                if (!trailer)
                    break;
                at = next;
                if (trailer->empty())
                    // The same verdict as when the bytes were read a few at a time.
                    return at - from > limits.maxBodyBytes + kChunkSlack ? TooLarge() : Complete(at);
            }
            break;
        }
        decoded += n;
        if (decoded > limits.maxBodyBytes)
            return TooLarge();
        if (bytes.size() < at + n + 1)
            break;
        std::size_t end = at + n;
        if (bytes[end] == '\r') {
            if (bytes.size() < end + 2)
                break;
            ++end;
        }
        if (bytes[end] != '\n')
            return Unreadable("bad-chunk");
        at = end + 1;
    }
    if (bytes.size() - from > limits.maxBodyBytes + kChunkSlack)
        return TooLarge();
    return {};
}

} // namespace

std::size_t FramingBytesNeeded(const FramingLimits& limits) {
    return limits.maxHeadBytes + limits.maxBodyBytes + kChunkSlack + 1;
}

Framing CheckFraming(std::string_view bytes, const FramingLimits& limits) {
    std::size_t at = 0;
    std::size_t next = 0;
    const auto requestLine = LineAt(bytes, at, &next);
    if (!requestLine)
        return bytes.size() >= limits.maxHeadBytes ? Refuse(431, "head-too-large", "The request's headers are too large.")
                                                   : Framing{};
    if (next > limits.maxHeadBytes)
        return Refuse(431, "head-too-large", "The request's headers are too large.");
    // METHOD SP target SP HTTP/1.x, single spaces.
    const auto sp1 = requestLine->find(' ');
    const auto sp2 = sp1 == std::string_view::npos ? sp1 : requestLine->find(' ', sp1 + 1);
    if (sp1 == 0 || sp2 == std::string_view::npos || sp2 == sp1 + 1 ||
        requestLine->find(' ', sp2 + 1) != std::string_view::npos)
        return Unreadable("bad-request-line");
    for (char c : requestLine->substr(0, sp1))
        if (!IsTokenChar(c))
            return Unreadable("bad-request-line");
    for (char c : requestLine->substr(sp1 + 1, sp2 - sp1 - 1))
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7F)
            return Unreadable("bad-request-line");
    const std::string_view version = requestLine->substr(sp2 + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return Unreadable("bad-version");
    at = next;

    std::optional<std::string> length;
    int transferEncodings = 0;
    bool chunked = false;
    int hosts = 0;
    for (;;) {
        const auto line = LineAt(bytes, at, &next);
        if (!line)
            return bytes.size() >= limits.maxHeadBytes
                       ? Refuse(431, "head-too-large", "The request's headers are too large.")
                       : Framing{};
        at = next;
        if (at > limits.maxHeadBytes)
            return Refuse(431, "head-too-large", "The request's headers are too large.");
        if (line->empty())
            break;
        const auto colon = line->find(':');
        if (colon == 0 || colon == std::string_view::npos)
            return Unreadable("bad-header");
        for (char c : line->substr(0, colon))
            if (!IsTokenChar(c)) // also a folded line, or space before the colon
                return Unreadable("bad-header");
        const std::string_view value = TrimmedValue(line->substr(colon + 1));
        for (char c : value)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
                return Unreadable("bad-header");
        const std::string name = Lower(line->substr(0, colon));
        if (name == "content-length") {
            if (!AllDigits(value))
                return Refuse(400, "bad-length", "The request's Content-Length is not a number.");
            if (length && *length != value)
                return Refuse(400, "two-lengths", "The request gives two different lengths.");
            length = std::string(value);
        } else if (name == "transfer-encoding") {
            ++transferEncodings;
            chunked = Lower(value) == "chunked";
        } else if (name == "host") {
            ++hosts;
        }
    }
    const std::size_t headEnd = at;
    if (transferEncodings > 0 && length)
        return Refuse(400, "length-and-chunked", "The request gives both a length and a transfer coding.");
    if (transferEncodings > 1 || (transferEncodings == 1 && !chunked))
        return Refuse(400, "bad-transfer-coding", "The request's transfer coding is not chunked.");
    if (hosts > 1 || (hosts == 0 && version == "HTTP/1.1"))
        return Refuse(400, "no-host", "The request must name its Host once.");
    if (chunked)
        return ChunkedEnd(bytes, headEnd, limits);
    if (!length)
        return Complete(headEnd);
    const std::string digits = length->substr(std::min(length->find_first_not_of('0'), length->size()));
    if (digits.size() > 12 || (!digits.empty() && std::stoull(digits) > limits.maxBodyBytes))
        return TooLarge();
    const std::size_t body = digits.empty() ? 0 : std::stoull(digits);
    if (bytes.size() < headEnd + body)
        return {};
    return Complete(headEnd + body);
}

} // namespace quorrin::service
