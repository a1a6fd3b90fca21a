#pragma once
// What is checked once a request's head has been read and before a byte of its body is: a short list of
// refusals, each with its status. A refused request is answered and its connection closed, so bytes that
// a proxy in front could frame otherwise are never read as a request of their own.

#include <boost/beast/core/error.hpp>
#include <boost/beast/http/fields.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/verb.hpp>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorrin::service {

using RequestHead = boost::beast::http::request_header<>;

struct Refusal {
    unsigned status = 400;
    std::string reason;  // for the log: "two-lengths", "no-host"...
    std::string message; // for the client, a sentence
};

// What one listening address answers: its paths, its methods, and the largest body it reads.
struct Route {
    std::vector<std::string_view> paths;
    std::vector<boost::beast::http::verb> methods;
    std::size_t maxBodyBytes = 16 * 1024;
};

// The refusal for a request whose head has been read, or nullopt when its body may be read.
std::optional<Refusal> CheckHead(const RequestHead& head, const Route& route);

// The refusal for a request the HTTP parser could not read, or nullopt when there is nobody to answer:
// the client went away or its time ran out. head: the fields the parser kept before it stopped; unread:
// the bytes it stopped in (a head is taken only whole, so they hold the field it refused).
std::optional<Refusal> ParseRefusal(const boost::beast::error_code& error, const RequestHead& head,
                                    std::string_view unread);

// The reason phrase of the statuses the service sends.
std::string_view ReasonPhrase(unsigned status);

} // namespace quorrin::service
