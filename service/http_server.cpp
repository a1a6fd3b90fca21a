#include "service/http_server.h"

#include "service/request_handler.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>

namespace quorrin::service {
namespace {

std::atomic<std::uint64_t> gNextServerId{1};

// One store connection per worker thread, opened on the thread's first request and closed when the
// thread ends. The server id tells a connection of an earlier server in the same process apart.
struct WorkerConnection {
    std::uint64_t serverId = 0;
    std::unique_ptr<GravityStoreConnection> connection;
    std::string error;
};
thread_local WorkerConnection tWorker;

struct RequestState {
    std::string body;
    bool tooLarge = false;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

std::string Peer(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return "-";
    char host[INET6_ADDRSTRLEN] = "-";
    const sockaddr* sa = info->client_addr;
    if (sa->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, host, sizeof host);
    else if (sa->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, host, sizeof host);
    return host;
}

void Log(MHD_Connection* connection, const RequestState* state, const Answer& answer) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    const double ms =
        state ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - state->started).count()
              : 0;
    char line[512];
    const int n =
        std::snprintf(line, sizeof line, "%s.%03dZ %s %s %s %u %.3fms\n", stamp, static_cast<int>(millis),
                      Peer(connection).c_str(), answer.kind.c_str(), answer.outcome.c_str(), answer.status, ms);
    if (n > 0) {
        // One write per line, so lines of different workers never interleave.
        const auto length = std::min(static_cast<std::size_t>(n), sizeof line - 1);
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, length);
    }
}

MHD_Result Respond(MHD_Connection* connection, const Answer& answer) {
    MHD_Response* response = MHD_create_response_from_buffer(answer.body.size(), const_cast<char*>(answer.body.data()),
                                                             MHD_RESPMEM_MUST_COPY);
    if (!response)
        return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain; charset=us-ascii");
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    const MHD_Result result = MHD_queue_response(connection, answer.status, response);
    MHD_destroy_response(response);
    return result;
}

} // namespace

struct GravityServer::Context {
    static MHD_Result Access(void* cls, MHD_Connection* connection, const char* url, const char* method,
                             const char* /*version*/, const char* uploadData, size_t* uploadDataSize, void** conCls) {
        auto* server = static_cast<GravityServer*>(cls);
        const ServerOptions& options = server->options_;
        auto* state = static_cast<RequestState*>(*conCls);
        if (!state) {
            state = new RequestState;
            *conCls = state;
            // Refuse at once what cannot be a gravity list request, without reading its body.
            const char* lengthText =
                MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
            Answer early;
            if (std::strcmp(url, kEndpointPath) != 0)
                early = ErrorAnswer(MHD_HTTP_NOT_FOUND, "There is no gravity list at this address.", server->key_,
                                    "not-found");
            else if (std::strcmp(method, MHD_HTTP_METHOD_POST) != 0)
                early = ErrorAnswer(MHD_HTTP_METHOD_NOT_ALLOWED, "The gravity list answers POST requests only.",
                                    server->key_, "method");
            else if (lengthText && std::strtoull(lengthText, nullptr, 10) > options.maxBodyBytes)
                early = ErrorAnswer(MHD_HTTP_CONTENT_TOO_LARGE, "The request is too large.", server->key_, "too-large");
            if (!early.body.empty()) {
                Record(*server, connection, state, early);
                return Respond(connection, early);
            }
            return MHD_YES;
        }
        if (*uploadDataSize > 0) {
            if (state->body.size() + *uploadDataSize > options.maxBodyBytes) {
                state->tooLarge = true;
                state->body.clear();
            } else if (!state->tooLarge) {
                state->body.append(uploadData, *uploadDataSize);
            }
            *uploadDataSize = 0;
            return MHD_YES;
        }
        Answer answer;
        if (state->tooLarge) {
            answer = ErrorAnswer(MHD_HTTP_CONTENT_TOO_LARGE, "The request is too large.", server->key_, "too-large");
        } else {
            if (tWorker.serverId != server->id_) {
                tWorker.connection.reset();
                tWorker.error.clear();
                tWorker.serverId = server->id_;
                tWorker.connection = server->store_.connect(&tWorker.error);
            }
            const char* type = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_TYPE);
            answer =
                HandleRequest(type ? type : "", state->body, server->key_, tWorker.connection.get(), server->cache_);
            if (!tWorker.connection) {
                answer.outcome += ": " + tWorker.error;
                tWorker.serverId = 0; // try again on the next request
            }
        }
        Record(*server, connection, state, answer);
        return Respond(connection, answer);
    }

    static void Record(const GravityServer& server, MHD_Connection* connection, const RequestState* state,
                       const Answer& answer) {
        if (server.options_.logRequests)
            Log(connection, state, answer);
        if (server.metrics_)
            server.metrics_->recordRequest(
                answer.kind, answer.outcome,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - state->started).count());
    }

    static void Completed(void*, MHD_Connection*, void** conCls, MHD_RequestTerminationCode) {
        delete static_cast<RequestState*>(*conCls);
        *conCls = nullptr;
    }
};

GravityServer::GravityServer(GravityStore& store, std::string key)
    : store_(store), key_(std::move(key)), id_(gNextServerId.fetch_add(1)) {}

GravityServer::~GravityServer() {
    stop();
}

bool GravityServer::start(const ServerOptions& options, std::string* error) {
    if (daemon_) {
        *error = "already started";
        return false;
    }
    options_ = options;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(options.port);
    const int rc = getaddrinfo(options.host.c_str(), service.c_str(), &hints, &found);
    if (rc != 0) {
        *error = options.host + ": " + gai_strerror(rc);
        return false;
    }
    int fd = -1;
    std::string lastError = "no address";
    for (addrinfo* a = found; a; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            lastError = std::strerror(errno);
            continue;
        }
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 1024) == 0)
            break;
        lastError = std::strerror(errno);
        ::close(fd);
        fd = -1;
    }
    freeaddrinfo(found);
    if (fd < 0) {
        *error = options.host + ":" + service + ": " + lastError;
        return false;
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                              : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);

    unsigned threads = options.threads;
    if (threads == 0)
        threads = std::max(2u, std::thread::hardware_concurrency());
    daemon_ =
        MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ERROR_LOG, 0, nullptr, nullptr, &Context::Access, this,
                         MHD_OPTION_LISTEN_SOCKET, static_cast<MHD_socket>(fd), MHD_OPTION_THREAD_POOL_SIZE, threads,
                         MHD_OPTION_CONNECTION_TIMEOUT, options.connectionTimeoutSeconds, MHD_OPTION_CONNECTION_LIMIT,
                         options.connectionLimit, MHD_OPTION_PER_IP_CONNECTION_LIMIT, options.perAddressLimit,
                         MHD_OPTION_CONNECTION_MEMORY_LIMIT, options.connectionMemoryBytes, MHD_OPTION_NOTIFY_COMPLETED,
                         &Context::Completed, nullptr, MHD_OPTION_END);
    if (!daemon_) {
        *error = "the HTTP server could not start";
        return false;
    }
    listenFd_ = fd;
    return true;
}

unsigned GravityServer::openConnections() const {
    const MHD_DaemonInfo* info = daemon_ ? MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_CURRENT_CONNECTIONS) : nullptr;
    return info ? info->num_connections : 0;
}

void GravityServer::stop() {
    if (!daemon_)
        return;
    MHD_stop_daemon(daemon_); // closes the listening socket too
    daemon_ = nullptr;
    listenFd_ = -1;
}

} // namespace quorrin::service
