// gravity_writer PORT SECONDS [--rate N | --connections N] [--tag TEXT]: adds new places to the gravity
// list of a quorrin-gravityd on 127.0.0.1:PORT through its HTTP interface, as clients do, for SECONDS.
//   --rate N         N places a second, one after another on one kept-alive connection (default 10); one
//                    in ten is in a new country, the others in "Country 000" to "Country 199"
//   --connections N  as fast as N connections can, each on its own thread, all in those countries
//   --tag TEXT       marks the names, so that runs on one list add different places (default: the time)
// Prints "added N failed N per-second R p50-ms X p99-ms Y". Every answer must be "Query Executed!".
#include "query/answer_format.h"
#include "query/request_body.h"
#include "query/statements.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string Key() {
    const char* key = std::getenv("QUORRIN_QUERY_KEY");
    return key && *key ? key : "MAPLEHOUNDBRISKET";
}

// One kept-alive HTTP/1.1 connection to the service.
class Connection {
public:
    explicit Connection(int port) : port_(port) {}
    ~Connection() { close(); }

    // The answer's body, or nullopt when the exchange failed (the connection is then opened anew next time).
    std::optional<std::string> post(const std::string& body) {
        if (fd_ < 0 && !open())
            return std::nullopt;
        std::string request = "POST /zizarazu/phpfiles/sql-link.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: ";
        request += quorrin::kRequestContentType;
        request += "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        for (std::size_t sent = 0; sent < request.size();) {
            const ssize_t n = ::send(fd_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return fail();
            sent += static_cast<std::size_t>(n);
        }
        std::string in;
        std::size_t headEnd;
        while ((headEnd = in.find("\r\n\r\n")) == std::string::npos)
            if (!receive(in))
                return fail();
        const auto lengthAt = in.find("Content-Length: ");
        if (lengthAt == std::string::npos || lengthAt > headEnd)
            return fail();
        const std::size_t length = std::strtoul(in.c_str() + lengthAt + 16, nullptr, 10);
        while (in.size() < headEnd + 4 + length)
            if (!receive(in))
                return fail();
        return in.substr(headEnd + 4, length);
    }

private:
    bool open() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close();
            return false;
        }
        return true;
    }
    bool receive(std::string& in) {
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        in.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    std::nullopt_t fail() {
        close();
        return std::nullopt;
    }
    void close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    int port_;
    int fd_ = -1;
};

struct Totals {
    std::mutex mutex;
    std::vector<double> ms;
    long failed = 0;
};

// Adds place n; true when the service answered that it stored it.
bool AddPlace(Connection& c, const std::string& key, const std::string& tag, long n, bool newCountry, Totals& totals) {
    char country[64];
    if (newCountry)
        std::snprintf(country, sizeof country, "Writer %s %ld", tag.c_str(), n);
    else
        std::snprintf(country, sizeof country, "Country %03ld", n % 200);
    const std::string location = "Writer " + tag + " " + std::to_string(n);
    const std::string body =
        quorrin::BuildRequestBody("query", quorrin::SealMessage(quorrin::InsertGravitySql(location, 9.81f, country), key));
    const auto start = Clock::now();
    const auto answer = c.post(body);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const bool stored = answer && quorrin::OpenMessage(*answer, key) == std::string("Query Executed!");
    std::lock_guard lock(totals.mutex);
    totals.ms.push_back(ms);
    if (!stored)
        ++totals.failed;
    return stored;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: gravity_writer PORT SECONDS [--rate N | --connections N] [--tag TEXT]\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const double seconds = std::atof(argv[2]);
    double rate = 10;
    int connections = 0;
    std::string tag = std::to_string(std::chrono::system_clock::now().time_since_epoch().count() % 1000000007);
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--rate")
            rate = std::atof(argv[i + 1]);
        else if (option == "--connections")
            connections = std::atoi(argv[i + 1]);
        else if (option == "--tag")
            tag = argv[i + 1];
        else {
            std::fprintf(stderr, "gravity_writer: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    const std::string key = Key();
    Totals totals;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    if (connections > 0) {
        std::atomic<long> next{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < connections; ++t)
            threads.emplace_back([&] {
                Connection c(port);
                while (Clock::now() < end)
                    AddPlace(c, key, tag, next++, false, totals);
            });
        for (auto& t : threads)
            t.join();
    } else {
        Connection c(port);
        const auto every = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / rate));
        long n = 0;
        for (auto due = start; due < end; due += every, ++n) {
            std::this_thread::sleep_until(due);
            AddPlace(c, key, tag, n, n % 10 == 9, totals);
        }
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const long added = static_cast<long>(totals.ms.size()) - totals.failed;
    std::printf("added %ld failed %ld per-second %.0f p50-ms %.2f p99-ms %.2f\n", added, totals.failed,
                static_cast<double>(added) / elapsed, Percentile(totals.ms, 0.5), Percentile(totals.ms, 0.99));
    return totals.failed == 0 ? 0 : 1;
}
