#include "service/request_checks.h"

#include <boost/asio/error.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/field.hpp>

#include <algorithm>

namespace quorrin::service {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;

Refusal Refuse(unsigned status, std::string reason, std::string message) {
    return Refusal{status, std::move(reason), std::move(message)};
}

Refusal Unreadable(std::string reason) {
    return Refuse(400, std::move(reason), "The request cannot be read.");
}

Refusal LengthAndCoding() {
    return Refuse(400, "length-and-chunked", "The request gives both a length and a transfer coding.");
}

bool IsTokenChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b >= 0x7F)
        return false;
    return std::string_view("\"(),/:;<=>?@[\\]{}").find(c) == std::string_view::npos;
}

std::string_view Trimmed(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
        v.remove_suffix(1);
    return v;
}

// The values of every field of that name, in order.
std::vector<std::string_view> Values(const RequestHead& head, http::field name) {
    std::vector<std::string_view> values;
    const auto [first, last] = head.equal_range(name);
    for (auto it = first; it != last; ++it)
        values.emplace_back(it->value().data(), it->value().size());
    return values;
}

// Transfer-Encoding, all its fields as one list: only "chunked", once and alone, is read. A coding the
// service does not know is told apart (501) from a list that cannot be right (400).
std::optional<Refusal> CheckTransferCoding(const RequestHead& head) {
    int chunked = 0;
    bool unknown = false;
    for (std::string_view list : Values(head, http::field::transfer_encoding)) {
        for (;;) {
            const auto comma = list.find(',');
            const std::string_view element = Trimmed(list.substr(0, comma));
            if (element.empty() || !std::all_of(element.begin(), element.end(), IsTokenChar))
                return Refuse(400, "bad-transfer-coding", "The request's transfer coding is not chunked.");
            if (beast::iequals(element, "chunked"))
                ++chunked;
            else
                unknown = true;
            if (comma == std::string_view::npos)
                break;
            list.remove_prefix(comma + 1);
        }
    }
    if (unknown)
        return Refuse(501, "unsupported-transfer-coding", "The request's transfer coding is not supported.");
    if (chunked > 1)
        return Refuse(400, "bad-transfer-coding", "The request's transfer coding is not chunked.");
    return std::nullopt;
}

// A Content-Length among the unread head lines that is a plain number (the parser refused it, so too large
// to hold): the request is too large, not malformed.
bool HugeLength(std::string_view unread) {
    const std::string_view name = "content-length:";
    for (std::size_t at = 0; at < unread.size();) {
        const std::size_t end = std::min(unread.find('\n', at), unread.size());
        std::string_view line = unread.substr(at, end - at);
        at = end + 1;
        if (line.size() < name.size() || !beast::iequals(line.substr(0, name.size()), name))
            continue;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::string_view value = Trimmed(line.substr(name.size()));
        // Eighteen digits always fit: a shorter number was refused for something else (a folded line).
        if (value.size() > 18 && value.find_first_not_of("0123456789") == std::string_view::npos)
            return true;
    }
    return false;
}

} // namespace

std::optional<Refusal> CheckHead(const RequestHead& head, const Route& route) {
    if (head.version() != 11 && head.version() != 10)
        return Unreadable("bad-version");
    const bool coded = head.count(http::field::transfer_encoding) != 0;
    const bool length = head.count(http::field::content_length) != 0;
    if (coded && length)
        return LengthAndCoding();
    if (coded && head.version() == 10)
        return Refuse(400, "http10-transfer-coding", "An HTTP/1.0 request cannot have a transfer coding.");
    if (coded) {
        if (auto refusal = CheckTransferCoding(head))
            return refusal;
    }
    const std::size_t hosts = head.count(http::field::host);
    if (hosts > 1 || (hosts == 0 && head.version() == 11))
        return Refuse(400, "no-host", "The request must name its Host once.");
    std::optional<std::string_view> firstLength;
    for (const std::string_view value : Values(head, http::field::content_length)) {
        // One plain number: no list, no sign, nothing the parser could read as something else.
        if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos)
            return Refuse(400, "bad-length", "The request's Content-Length is not a number.");
        if (firstLength && *firstLength != value)
            return Refuse(400, "two-lengths", "The request gives two different lengths.");
        firstLength = value;
    }
    const std::string_view target(head.target().data(), head.target().size());
    if (std::find(route.paths.begin(), route.paths.end(), target) == route.paths.end())
        return Refuse(404, "not-found", "There is no gravity list at this address.");
    if (std::find(route.methods.begin(), route.methods.end(), head.method()) == route.methods.end())
        return Refuse(405, "method", "The gravity list answers POST requests only.");
    if (firstLength) {
        const std::string_view digits = firstLength->substr(std::min(firstLength->find_first_not_of('0'), firstLength->size()));
        if (digits.size() > 12 || (!digits.empty() && std::stoull(std::string(digits)) > route.maxBodyBytes))
            return Refuse(413, "too-large", "The request is too large.");
    }
    return std::nullopt;
}

std::optional<Refusal> ParseRefusal(const boost::beast::error_code& error, const RequestHead& head,
                                    std::string_view unread) {
    if (error.category() != http::make_error_code(http::error::end_of_stream).category())
        return std::nullopt; // the socket's own: closed, reset, timed out
    switch (static_cast<http::error>(error.value())) {
    case http::error::end_of_stream:
    case http::error::partial_message:
        return std::nullopt;
    case http::error::header_limit:
    case http::error::buffer_overflow:
        return Refuse(431, "head-too-large", "The request's headers are too large.");
    case http::error::body_limit:
        return Refuse(413, "too-large", "The request is too large.");
    case http::error::multiple_content_length:
        return Refuse(400, "two-lengths", "The request gives two different lengths.");
    case http::error::bad_content_length:
        // Also a length after chunked coding: the length field itself was not kept.
        if (head.count(http::field::transfer_encoding) != 0)
            return LengthAndCoding();
        if (HugeLength(unread))
            return Refuse(413, "too-large", "The request is too large.");
        return Refuse(400, "bad-length", "The request's Content-Length is not a number.");
    case http::error::bad_transfer_encoding:
        if (head.count(http::field::content_length) != 0)
            return LengthAndCoding();
        return Refuse(400, "bad-transfer-coding", "The request's transfer coding is not chunked.");
    case http::error::bad_line_ending:
    case http::error::bad_method:
    case http::error::bad_target:
    case http::error::bad_version:
        return Unreadable("bad-request-line");
    case http::error::bad_field:
    case http::error::bad_value:
    case http::error::bad_obs_fold:
        return Unreadable("bad-header");
    case http::error::bad_chunk:
    case http::error::bad_chunk_extension:
        return Unreadable("bad-chunk");
    default:
        return Unreadable("unreadable");
    }
}

std::string_view ReasonPhrase(unsigned status) {
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Unknown";
    }
}

} // namespace quorrin::service
