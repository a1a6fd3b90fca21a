#include "service/admin_server.h"

#include <microhttpd.h>

#include <netdb.h>
#include <sys/socket.h>

#include <cstring>

namespace quorrin::service {

HealthCheck::HealthCheck(GravityStore& store, std::chrono::milliseconds limit)
    : store_(store), limit_(limit), thread_([this] { run(); }) {}

HealthCheck::~HealthCheck() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool HealthCheck::check(std::string* reason) {
    std::unique_lock lock(mutex_);
    if (asked_ > answered_) {
        *reason = "the store has not answered the previous health check yet";
        return false;
    }
    const std::uint64_t ticket = ++asked_;
    changed_.notify_all();
    if (!changed_.wait_for(lock, limit_, [&] { return answered_ >= ticket; })) {
        *reason = "the store did not answer within " + std::to_string(limit_.count()) + " ms";
        return false;
    }
    *reason = reason_;
    return ok_;
}

void HealthCheck::run() {
    std::unique_ptr<GravityStoreConnection> connection;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || asked_ > answered_; });
        if (stopping_)
            return;
        const std::uint64_t ticket = asked_;
        lock.unlock();
        std::string error;
        if (!connection)
            connection = store_.connect(&error);
        // The country list: the cheapest question every store answers.
        const bool ok = connection && connection->countries(&error).has_value();
        lock.lock();
        answered_ = ticket;
        ok_ = ok;
        reason_ = ok ? "ok" : "the store did not answer: " + error;
        changed_.notify_all();
    }
}

namespace {

MHD_Result Send(MHD_Connection* connection, unsigned status, const std::string& text, const char* type) {
    MHD_Response* response =
        MHD_create_response_from_buffer(text.size(), const_cast<char*>(text.data()), MHD_RESPMEM_MUST_COPY);
    if (!response)
        return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, type);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    const MHD_Result result = MHD_queue_response(connection, status, response);
    MHD_destroy_response(response);
    return result;
}

} // namespace

struct AdminServer::Context {
    static MHD_Result Access(void* cls, MHD_Connection* connection, const char* url, const char* method,
                             const char* /*version*/, const char* /*uploadData*/, size_t* uploadDataSize,
                             void** conCls) {
        auto* server = static_cast<AdminServer*>(cls);
        if (!*conCls) { // headers only so far: answer once the (ignored) body is in
            *conCls = server;
            return MHD_YES;
        }
        if (*uploadDataSize > 0) {
            *uploadDataSize = 0;
            return MHD_YES;
        }
        const bool get = std::strcmp(method, MHD_HTTP_METHOD_GET) == 0 || std::strcmp(method, MHD_HTTP_METHOD_HEAD) == 0;
        constexpr const char* kText = "text/plain; charset=utf-8";
        if (std::strcmp(url, "/healthz") != 0 && std::strcmp(url, "/metrics") != 0)
            return Send(connection, MHD_HTTP_NOT_FOUND, "not found\n", kText);
        if (!get)
            return Send(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "GET only\n", kText);
        if (std::strcmp(url, "/metrics") == 0)
            return Send(connection, MHD_HTTP_OK, server->metrics_.render(), "text/plain; version=0.0.4; charset=utf-8");
        std::string reason;
        const bool ok = server->health_.check(&reason);
        return Send(connection, ok ? MHD_HTTP_OK : MHD_HTTP_SERVICE_UNAVAILABLE, reason + "\n", kText);
    }
};

AdminServer::AdminServer(HealthCheck& health, Metrics& metrics) : health_(health), metrics_(metrics) {}

AdminServer::~AdminServer() {
    stop();
}

bool AdminServer::start(const std::string& host, std::uint16_t port, std::string* error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (rc != 0) {
        *error = "--admin-listen " + host + ": " + gai_strerror(rc);
        return false;
    }
    for (addrinfo* a = found; a && !daemon_; a = a->ai_next) {
        const unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL | (a->ai_family == AF_INET6 ? MHD_USE_IPv6 : 0);
        daemon_ = MHD_start_daemon(flags, port, nullptr, nullptr, &Context::Access, this, MHD_OPTION_SOCK_ADDR,
                                   a->ai_addr, MHD_OPTION_CONNECTION_TIMEOUT, 10u, MHD_OPTION_CONNECTION_LIMIT, 64u,
                                   MHD_OPTION_END);
    }
    freeaddrinfo(found);
    if (!daemon_) {
        *error = "--admin-listen " + host + ":" + service + ": the address cannot be used";
        return false;
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    port_ = info ? info->port : port;
    return true;
}

void AdminServer::stop() {
    if (!daemon_)
        return;
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
}

} // namespace quorrin::service
