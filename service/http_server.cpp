#include "service/http_server.h"

#include "service/log_line.h"
#include "service/request_handler.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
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
    return PeerText(info ? info->client_addr : nullptr);
}

std::string Stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[40];
    const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(stamp + n, sizeof stamp - n, ".%03dZ", static_cast<int>(millis));
    return stamp;
}

// One write per line, so lines of different threads never interleave.
void WriteLine(std::string line) {
    line += '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

void Log(const std::string& peer, const std::string& kind, const std::string& outcome, unsigned status, double ms) {
    char tail[64];
    std::snprintf(tail, sizeof tail, " %u %.3fms", status, ms);
    WriteLine(Stamp() + " " + peer + " " + kind + " " + OneLine(outcome) + tail);
}

void Log(MHD_Connection* connection, const RequestState* state, const Answer& answer) {
    const double ms =
        state ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - state->started).count()
              : 0;
    Log(Peer(connection), answer.kind, answer.outcome, answer.status, ms);
}

// The library's own messages, in the same stream as the request log: labelled, one line each.
void LibraryMessage(void*, const char* format, va_list arguments) {
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    std::string message = text;
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    WriteLine(Stamp() + " libmicrohttpd: " + OneLine(message));
}

MHD_Result Respond(MHD_Connection* connection, const Answer& answer) {
    MHD_Response* response = MHD_create_response_from_buffer(answer.body.size(), const_cast<char*>(answer.body.data()),
                                                             MHD_RESPMEM_MUST_COPY);
    if (!response)
        return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain; charset=us-ascii");
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    // One request per connection: every request passes the gate, which checks its framing and its time.
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result result = MHD_queue_response(connection, answer.status, response);
    MHD_destroy_response(response);
    return result;
}

// A listening socket on loopback that nobody is told of: the library's pool needs one to start, and it
// is taken back (quiesced) at once; connections reach the pool only through the gate.
int PlaceholderListener() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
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
            if (std::strcmp(url, rules::kEndpointPath) != 0)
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
            answer = HandleRequest(type ? type : "", state->body, server->key_, tWorker.connection.get(), server->cache_,
                                   Peer(connection));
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
    const int placeholder = PlaceholderListener();
    struct stat placeholderStat{};
    const ino_t placeholderInode =
        placeholder >= 0 && ::fstat(placeholder, &placeholderStat) == 0 ? placeholderStat.st_ino : 0;
    if (placeholder >= 0)
        daemon_ = MHD_start_daemon(
            MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC | MHD_USE_ERROR_LOG, 0, nullptr, nullptr, &Context::Access,
            this, MHD_OPTION_EXTERNAL_LOGGER, &LibraryMessage, nullptr, // first, or early messages miss it
            MHD_OPTION_LISTEN_SOCKET, static_cast<MHD_socket>(placeholder), MHD_OPTION_THREAD_POOL_SIZE, threads,
            MHD_OPTION_CONNECTION_TIMEOUT, options.connectionTimeoutSeconds, MHD_OPTION_CONNECTION_LIMIT,
            options.connectionLimit, MHD_OPTION_CONNECTION_MEMORY_LIMIT, options.connectionMemoryBytes,
            MHD_OPTION_NOTIFY_COMPLETED, &Context::Completed, nullptr, MHD_OPTION_END);
    if (!daemon_) {
        // The library closes the socket it was given on some of its failures and not on others: close the
        // placeholder only if the descriptor is still that socket.
        struct stat now{};
        if (placeholder >= 0 && ::fstat(placeholder, &now) == 0 && now.st_ino == placeholderInode)
            ::close(placeholder);
        ::close(fd);
        *error = "the HTTP server could not start";
        return false;
    }
    placeholderFd_ = MHD_quiesce_daemon(daemon_);
    listenFd_ = fd;

    GateOptions gate;
    gate.limits.total = options.connectionLimit;
    gate.limits.perAddress = options.perAddressLimit;
    gate.limits.requestSeconds = options.requestTimeoutSeconds;
    gate.framing.maxBodyBytes = options.maxBodyBytes;
    const bool log = options.logRequests;
    const std::string key = key_;
    const bool started = gate_.start(
        listenFd_, gate,
        [this](int client, const sockaddr* address, socklen_t addressLength) {
            // On failure the library has closed the socket; the client sees the connection end.
            MHD_add_connection(daemon_, client, address, addressLength);
        },
        [key](unsigned status, const std::string& message) {
            return ErrorAnswer(status, message, key, "malformed").body;
        },
        [this, log](const std::string& peer, unsigned status, const std::string& reason) {
            const std::string kind = status == MHD_HTTP_CONTENT_TOO_LARGE ? "too-large" : "malformed";
            if (log)
                Log(peer, kind, "refused: " + reason, status, 0);
            if (metrics_)
                metrics_->recordRequest(kind, "refused", 0);
        },
        error);
    if (!started) {
        stop();
        return false;
    }
    return true;
}

unsigned GravityServer::openConnections() const {
    const MHD_DaemonInfo* info = daemon_ ? MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_CURRENT_CONNECTIONS) : nullptr;
    return static_cast<unsigned>(gate_.held()) + (info ? info->num_connections : 0);
}

void GravityServer::stop() {
    gate_.stop(); // no more connections reach the workers
    if (daemon_)
        MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    // The library leaves a quiesced socket to its caller, and never owned the real one.
    for (int* fd : {&placeholderFd_, &listenFd_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

} // namespace quorrin::service
