#include "service/http_server.h"

#include "rules/rules.h"
#include "service/connection_limits.h"
#include "service/log_line.h"
#include "service/request_checks.h"
#include "service/request_handler.h"
#include "service/store_pool.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace quorrin::service {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using Id = WaitingConnections::Id;
// Each loop runs on one thread of its own and its connections stay on it: their handlers never run beside
// each other, with no strand and no executor chosen at run time.
using Executor = net::io_context::executor_type;
using Socket = tcp::socket::rebind_executor<Executor>::other;
using Timer = net::basic_waitable_timer<Clock, net::wait_traits<Clock>, Executor>;

// The time as the log writes it, to the millisecond in UTC: "2026-12-13T05:03:06.123Z". The part up to
// the second is formatted once a second per thread.
void AppendStamp(std::string& out) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    thread_local std::time_t formatted = -1;
    thread_local char text[32];
    thread_local std::size_t length = 0;
    if (seconds != formatted) {
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
        formatted = seconds;
    }
    out.append(text, length);
    const char fraction[] = {'.', static_cast<char>('0' + millis / 100), static_cast<char>('0' + millis / 10 % 10),
                             static_cast<char>('0' + millis % 10), 'Z'};
    out.append(fraction, sizeof fraction);
}

void AppendNumber(std::string& out, unsigned long long n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// One line a request: time, client, kind, outcome, status, milliseconds to three places.
std::string LogLine(const std::string& peer, const std::string& kind, const std::string& outcome, unsigned status,
                    double seconds) {
    std::string line;
    line.reserve(96 + outcome.size());
    AppendStamp(line);
    line.append(" ").append(peer).append(" ").append(kind).append(" ").append(OneLine(outcome)).append(" ");
    AppendNumber(line, status);
    line += ' ';
    const auto micros = static_cast<unsigned long long>(std::llround(std::max(0.0, seconds) * 1e6));
    AppendNumber(line, micros / 1000);
    const char fraction[] = {'.', static_cast<char>('0' + micros / 100 % 10), static_cast<char>('0' + micros / 10 % 10),
                             static_cast<char>('0' + micros % 10), 'm', 's', '\n'};
    line.append(fraction, sizeof fraction);
    return line;
}

// The request lines the loop's threads make while it runs what is ready, written together after it: one
// write for many lines, each line whole, so lines of different threads never interleave.
class RequestLog {
public:
    // From a handler on loop: the lines are written once loop has run what is ready now.
    void add(const std::string& line, const Executor& loop) {
        bool first;
        {
            std::lock_guard lock(mutex_);
            first = pending_.empty();
            pending_ += line;
        }
        if (first)
            net::post(loop, [this] { flush(); });
    }

    void flush() {
        std::string out;
        {
            std::lock_guard lock(mutex_);
            out.swap(pending_);
        }
        std::size_t at = 0;
        while (at < out.size()) {
            const ssize_t n = ::write(STDERR_FILENO, out.data() + at, out.size() - at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            at += static_cast<std::size_t>(n);
        }
    }

private:
    std::mutex mutex_;
    std::string pending_;
};

// What a refusal is, for the log and the metrics.
std::string RefusalKind(unsigned status) {
    switch (status) {
    case 404:
        return "not-found";
    case 405:
        return "method";
    case 413:
        return "too-large";
    default:
        return "malformed";
    }
}

constexpr std::string_view kListType = "text/plain; charset=us-ascii";
constexpr std::string_view kAdminType = "text/plain; charset=utf-8";
constexpr std::string_view kMetricsType = "text/plain; version=0.0.4; charset=utf-8";
constexpr std::string_view kHealthPath = "/healthz";
constexpr std::string_view kMetricsPath = "/metrics";

// A refused client's bytes are read and dropped for at most this long, or this much, before the close,
// so that the close does not reset the connection before the client has read its answer.
constexpr auto kDrainTime = std::chrono::seconds(2);
constexpr std::size_t kDrainBytes = 64 * 1024;
// The least time from one look at the store for the answer cache to the next (checkCache()).
constexpr auto kCheckSpacing = std::chrono::microseconds(200);
// How often a health check that has not answered yet is looked at.
constexpr auto kHealthPoll = std::chrono::milliseconds(5);

enum class Site { List, Admin };

// The statements of requests a loop has read lately, by their exact Content-Type and body. The cipher has
// no nonce, so every client asking a lookup sends the same bytes: most requests need not be deciphered
// and parsed again. Each loop has its own, used on its thread only; a full one starts again empty.
class StatementMemo {
public:
    struct Kept {
        std::string contentType;
        Statement statement;
        std::string cacheKey; // CacheKey(statement)
    };

    const Kept* find(std::string_view contentType, std::string_view body) const {
        const auto found = kept_.find(body);
        return found != kept_.end() && found->second.contentType == contentType ? &found->second : nullptr;
    }

    const Kept& keep(std::string_view contentType, std::string_view body, Statement statement) {
        if (body.size() > kLargestBody)
            return scratch_ = Kept{std::string(contentType), statement, CacheKey(statement)};
        if (kept_.size() >= kEntries)
            kept_.clear();
        std::string key = CacheKey(statement);
        return kept_.insert_or_assign(std::string(body), Kept{std::string(contentType), std::move(statement), std::move(key)})
            .first->second;
    }

private:
    static constexpr std::size_t kEntries = 512;
    static constexpr std::size_t kLargestBody = 2048;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Kept, Hash, std::equal_to<>> kept_;
    Kept scratch_; // a body too large to keep
};

class Session;

// Where one loop takes the connections of a listening address: an acceptor of that loop's, on the
// listening socket or a duplicate of it. A connection lives on the loop that accepted it, and each loop
// takes newcomers only as often as it comes back from serving the connections it has: one that is busy
// does not go on admitting connections (and closing waiting ones for them) that it cannot read yet.
struct Door {
    Door(net::io_context& ioc, std::size_t loop_) : loop(loop_), acceptor(ioc) {}
    const std::size_t loop;
    tcp::acceptor acceptor;
    tcp::endpoint newcomer; // the address of the connection being accepted
};

// One listening address: its routes, its limits and the connections they count.
struct Listener {
    Listener(Site site_, WaitingConnections::Limits limits) : site(site_), waiting(limits) {}
    const Site site;
    Route route;
    std::vector<std::unique_ptr<Door>> doors; // the first holds the listening socket itself
    std::mutex mutex;                         // waiting and sessions
    WaitingConnections waiting;
    std::unordered_map<Id, std::weak_ptr<Session>> sessions;
};

} // namespace

struct GravityServer::Impl {
    Impl(GravityServer& server, const ServerOptions& options_, unsigned ioThreads)
        : options(options_), key(server.key_), cache(server.cache_), metrics(server.metrics_), health(server.health_),
          pool(server.store_) {
        for (unsigned i = 0; i < ioThreads; ++i)
            loops.push_back(std::make_unique<net::io_context>(1));
        memos.resize(ioThreads);
        probes.resize(ioThreads);
        for (auto& loop : loops)
            checkTimers.push_back(std::make_unique<Timer>(*loop));
    }
    // The loops have stopped. The acceptors go first, each while its loop is still there; a loop's end then
    // destroys the connections it holds.
    ~Impl() {
        checkTimers.clear();
        for (const auto& listener : {list, admin})
            if (listener)
                listener->doors.clear();
        list.reset();
        admin.reset();
        while (!loops.empty())
            loops.pop_back();
    }

    // Opens the listening socket on the first loop; with everyLoop, every other loop gets a door to it too.
    bool listen(Listener& listener, const std::string& host, std::uint16_t port, bool everyLoop, std::uint16_t* bound,
                std::string* error);
    void accept(const std::shared_ptr<Listener>& listener, Door& door);
    void awaitNewcomer(const std::shared_ptr<Listener>& listener, Door& door);
    // socket: accepted on loop, where it lives.
    void admit(const std::shared_ptr<Listener>& listener, std::size_t loop, Socket socket, const tcp::endpoint& remote);
    // No descriptor was left for a newcomer: the spare one makes room to take it and close the one
    // that waited longest instead. False when there was no spare.
    bool acceptWithSpare(const std::shared_ptr<Listener>& listener, Door& door);
    bool closeOldest(Listener& listener);
    // A connection's descriptor came back: the spare is opened again if it was used.
    void restoreSpare();
    // A lookup the cache may answer, once it is known to hold nothing older than a change committed
    // before the lookup arrived: one look on a store thread (CacheUpToDate(): SQLite's data version;
    // then AnswerCache::quiet(): with PostgreSQL, the change listener's round trip) settles that for
    // every lookup that arrived before the look began. A look begins after the loop has run what was
    // ready when the first of its lookups came, and no sooner than kCheckSpacing after the one before;
    // lookups arriving while one is under way wait for the next. So under load one hand-off to a store
    // thread and back serves many lookups, and a lone lookup waits for none.
    void checkCache(std::shared_ptr<Session> session);
    // With SQLite most lookups need no look at all: each loop has a probe of the store's version
    // (ChangeProbe) and remembers the version it read before a look that found the cache fresh. While the
    // probe still reads that version, nothing has been committed since, and the cache answers at once. The
    // probe is read once for all the lookups the loop has read by then: behind what it had ready when the
    // first came. On the loop's thread.
    void probe(std::shared_ptr<Session> session);
    void readProbe(std::size_t loop);
    void settle(std::size_t loop, std::int64_t version) {
        auto& settled = probes[loop].settled;
        if (!settled || *settled < version)
            settled = version;
    }
    // On the thread of loop.
    void startCheck(std::size_t loop);

    // Declared before the event loop: sessions destroyed with it still reach these.
    const ServerOptions options;
    const std::string key;
    AnswerCache* const cache;
    Metrics* const metrics;
    HealthCheck* const health;
    StorePool pool;
    std::mutex spareMutex;
    int spare = -1;
    bool stopped = false; // the spare is not opened again
    std::atomic<Id> nextId{1};
    std::mutex checkMutex;
    std::vector<std::shared_ptr<Session>> checkWaiting; // for the next look
    bool checkRunning = false;   // a look is under way
    bool checkScheduled = false; // startCheck() is queued on a loop, or waits for its time there
    Clock::time_point lastCheck; // when the last look began
    std::vector<std::unique_ptr<Timer>> checkTimers; // one a loop, used on its thread
    struct LoopProbe {
        std::unique_ptr<ChangeProbe> probe;    // null: every lookup waits for a look
        std::optional<std::int64_t> settled; // see probe()
        std::vector<std::shared_ptr<Session>> waiting; // for the next reading
    };
    std::vector<LoopProbe> probes; // one a loop, used on its thread

    // The first holds the listening sockets; each accepts its own connections (Door).
    std::vector<std::unique_ptr<net::io_context>> loops;
    std::vector<StatementMemo> memos; // one a loop
    RequestLog log;
    std::shared_ptr<Listener> list, admin;
    std::vector<std::thread> threads;
};

namespace {

// One connection: its socket, its buffer, the request being read, its deadline. It lives as long as an
// operation of its own is pending (each holds a shared pointer to it, the deadline's timer excepted), on
// the loop that accepted it for.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(GravityServer::Impl& server, std::shared_ptr<Listener> listener, Id id, Socket socket, std::size_t loop,
            std::string peer)
        : server_(server), listener_(std::move(listener)), id_(id), loop_(loop), executor_(socket.get_executor()),
          socket_(std::move(socket)), deadlineTimer_(executor_), buffer_(server.options.maxHeadBytes + 8 * 1024),
          peer_(std::move(peer)) {}

    ~Session() {
        beast::error_code ignored;
        socket_.close(ignored);
        {
            std::lock_guard lock(listener_->mutex);
            listener_->waiting.remove(id_);
            listener_->sessions.erase(id_);
        }
        server_.restoreSpare();
    }

    // A session is destroyed on its own executor, after its last handler, never beside one on another
    // thread: these two take the caller's hold on it and hand it over.
    static void Start(std::shared_ptr<Session> session) {
        const Executor executor = session->executor_;
        net::dispatch(executor, [self = std::move(session)] { self->beginRequest(); });
    }

    // Closed to make room for another: from any thread.
    static void Evict(std::shared_ptr<Session> session) {
        const Executor executor = session->executor_;
        net::post(executor, [self = std::move(session)] { self->close(); });
    }

    // The look at the store that checkCache() waited for has been made: fresh when the cache may answer.
    // On the session's loop.
    static void CacheChecked(std::shared_ptr<Session> session, bool fresh) {
        const Executor executor = session->executor_;
        net::dispatch(executor, [self = std::move(session), fresh] { self->cacheChecked(fresh); });
    }

    // The store's version has been read since this lookup arrived (nullopt: it could not be): with the
    // version the cache was last found fresh at, the cache answers; else a look at the store decides.
    // On the session's loop.
    static void Probed(std::shared_ptr<Session> session, std::optional<std::int64_t> version, bool settled) {
        Session& self = *session;
        if (self.closed_)
            return;
        self.observed_ = version;
        if (settled)
            return self.cacheChecked(true);
        self.server_.checkCache(std::move(session));
    }

    std::size_t loop() const { return loop_; }

private:
    const ServerOptions& options() const { return server_.options; }

    void close() {
        closed_ = true;
        timer_.reset();
        deadline_ = Clock::time_point::max();
        deadlineTimer_.cancel();
        beast::error_code ignored;
        socket_.close(ignored);
    }

    // What is read or written from now on must be done within limit, or the connection is closed. The
    // timer is set again only when the deadline comes sooner than it is set for: a deadline that moves
    // later, as it does from request to request, costs nothing until the timer goes off early and is set
    // for the deadline then.
    void setDeadline(Clock::duration limit) {
        deadline_ = Clock::now() + limit;
        if (deadline_ < armedFor_)
            arm(deadline_);
    }
    // Nothing is read or written while the request is answered.
    void clearDeadline() { deadline_ = Clock::time_point::max(); }

    void arm(Clock::time_point when) {
        armedFor_ = when;
        const std::uint64_t arming = ++armings_;
        deadlineTimer_.expires_at(when);
        deadlineTimer_.async_wait([weak = weak_from_this(), arming](beast::error_code ec) {
            const auto self = weak.lock();
            if (ec || !self || self->armings_ != arming)
                return;
            self->onDeadline();
        });
    }

    void onDeadline() {
        armedFor_ = Clock::time_point::max();
        if (closed_ || deadline_ == Clock::time_point::max())
            return;
        if (Clock::now() >= deadline_)
            return close(); // what is pending ends with an error and goes no further
        arm(deadline_);
    }

    // A request's first byte is here (or the connection is new): its deadline runs from now.
    void beginRequest() {
        started_ = Clock::now();
        setDeadline(std::chrono::seconds(options().requestTimeoutSeconds));
        readHead();
    }

    void readHead() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(options().maxHeadBytes));
        parser_->body_limit(options().maxBodyBytes);
        http::async_read_header(socket_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHead(ec); });
    }

    void onHead(beast::error_code ec) {
        if (ec)
            return failed(ec);
        if (const auto refusal = CheckHead(parser_->get(), listener_->route))
            return refuse(*refusal);
        if (parser_->is_done())
            return onRequest();
        const auto& head = parser_->get();
        if (head.version() == 11 && beast::iequals(head[http::field::expect], "100-continue")) {
            out_ = "HTTP/1.1 100 Continue\r\n\r\n";
            net::async_write(socket_, net::buffer(out_), [self = shared_from_this()](beast::error_code e, std::size_t) {
                if (e)
                    return self->close();
                self->readBody();
            });
            return;
        }
        readBody();
    }

    void readBody() {
        http::async_read(socket_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec)
                return self->failed(ec);
            self->onRequest();
        });
    }

    // The request could not be read whole: answered when the parser refused it, else just closed.
    void failed(beast::error_code ec) {
        if (closed_)
            return;
        const auto unread = buffer_.data();
        if (const auto refusal = ParseRefusal(
                ec, parser_->get(), std::string_view(static_cast<const char*>(unread.data()), unread.size())))
            return refuse(*refusal);
        close();
    }

    void refuse(const Refusal& refusal) {
        const std::string kind = RefusalKind(refusal.status);
        record(kind, "refused: " + refusal.reason, refusal.status, true);
        keepAlive_ = false;
        refused_ = true;
        parser_.reset();
        if (listener_->site == Site::List) {
            send(refusal.status, kListType, ErrorAnswer(refusal.status, refusal.message, server_.key, kind).body);
        } else {
            const std::string text = refusal.status == 404   ? "not found"
                                     : refusal.status == 405 ? "GET only"
                                                             : refusal.message;
            send(refusal.status, kAdminType, text + "\n");
        }
    }

    void onRequest() {
        clearDeadline();
        {
            std::lock_guard lock(listener_->mutex);
            listener_->waiting.busy(id_);
        }
        http::request<http::string_body> request = parser_->release();
        parser_.reset();
        keepAlive_ = request.keep_alive();
        http10_ = request.version() == 10;
        headOnly_ = request.method() == http::verb::head;
        if (listener_->site == Site::Admin)
            return answerAdmin(request.target());
        const std::string_view type(request[http::field::content_type].data(),
                                    request[http::field::content_type].size());
        StatementMemo& memo = server_.memos[loop_];
        const StatementMemo::Kept* kept = memo.find(type, request.body());
        if (!kept) {
            ReadRequest read = ReadStatement(type, request.body(), server_.key);
            if (read.answer)
                return answer(std::move(*read.answer));
            kept = &memo.keep(type, request.body(), std::move(read.statement));
        }
        statement_ = kept->statement;
        cacheKey_ = kept->cacheKey;
        if (server_.cache && server_.cache->enabled() && statement_.kind != StatementKind::Insert)
            return server_.probe(shared_from_this());
        askStore(std::nullopt);
    }

    void cacheChecked(bool fresh) {
        if (closed_)
            return;
        if (!fresh)
            return askStore(std::nullopt);
        // The look began after the probe read observed_: it saw every commit before that.
        if (observed_)
            server_.settle(loop_, *observed_);
        AnswerCache& cache = *server_.cache;
        CacheMiss miss{&cache, std::move(cacheKey_), 0, false};
        if (auto kept = cache.findQuiet(miss.key, &miss.current)) {
            record(KindName(statement_.kind), kept->outcome, kept->status, false);
            return sendKept(std::move(kept));
        }
        // After find(), which may itself have cleared the cache: a clear from here on refuses the answer.
        miss.generation = cache.generation();
        askStore(std::move(miss));
    }

    // The statement goes to a store thread: with miss, the cache has been asked already.
    void askStore(std::optional<CacheMiss> miss) {
        server_.pool.post([self = shared_from_this(), statement = std::move(statement_), miss = std::move(miss)](
                              GravityStoreConnection* connection, const std::string& connectError) mutable {
            const GravityServer::Impl& server = self->server_;
            Answer a = miss ? StoreAnswer(statement, server.key, connection, *miss, self->peer_)
                            : AnswerStatement(statement, server.key, connection, server.cache, self->peer_);
            if (!connection)
                a.outcome += ": " + connectError;
            // The store thread keeps no hold on the connection: were its copy the last, the connection would
            // be destroyed here, beside its own thread's work on the same socket.
            const Executor executor = self->executor_;
            net::post(executor, [self = std::move(self), a = std::move(a)]() mutable { self->answer(std::move(a)); });
        });
    }

    void answer(Answer a) {
        if (closed_)
            return;
        record(a.kind, a.outcome, a.status, false);
        send(a.status, kListType, std::move(a.body));
    }

    void answerAdmin(beast::string_view target) {
        if (target == kMetricsPath) {
            Metrics* metrics = server_.metrics;
            return send(200, kMetricsType, metrics ? metrics->render() : std::string());
        }
        HealthCheck* health = server_.health;
        std::string reason = "no health check";
        const auto ticket = health ? health->ask(&reason) : std::nullopt;
        if (!ticket)
            return send(503, kAdminType, reason + "\n");
        timer_ = std::make_unique<Timer>(executor_);
        pollHealth(*ticket, Clock::now() + health->limit());
    }

    void pollHealth(std::uint64_t ticket, Clock::time_point deadline) {
        HealthCheck& health = *server_.health;
        std::string reason;
        if (const auto ok = health.answer(ticket, &reason))
            return send(*ok ? 200 : 503, kAdminType, reason + "\n");
        if (Clock::now() >= deadline)
            return send(503, kAdminType,
                        "the store did not answer within " + std::to_string(health.limit().count()) + " ms\n");
        timer_->expires_after(kHealthPoll);
        timer_->async_wait([self = shared_from_this(), ticket, deadline](beast::error_code ec) {
            if (ec || self->closed_)
                return;
            self->pollHealth(ticket, deadline);
        });
    }

    void record(const std::string& kind, const std::string& outcome, unsigned status, bool refused) {
        if (listener_->site != Site::List)
            return;
        const double seconds = std::chrono::duration<double>(Clock::now() - started_).count();
        if (options().logRequests)
            server_.log.add(LogLine(peer_, kind, outcome, status, seconds), executor_);
        if (Metrics* metrics = server_.metrics)
            metrics->recordRequest(kind, refused ? "refused" : outcome, seconds);
    }

    void send(unsigned status, std::string_view type, std::string body) {
        body_ = std::move(body);
        write(status, type, body_);
    }

    // A kept answer is sent from where the cache keeps it.
    void sendKept(std::shared_ptr<const CachedAnswer> kept) {
        kept_ = std::move(kept);
        write(kept_->status, kListType, kept_->body);
    }

    void write(unsigned status, std::string_view type, std::string_view body) {
        timer_.reset();
        const std::string_view reason = ReasonPhrase(status);
        out_.clear();
        out_.reserve(160);
        out_.append("HTTP/1.1 ").append(std::to_string(status)).append(" ").append(reason);
        out_.append("\r\nContent-Type: ").append(type);
        out_.append("\r\nCache-Control: no-store\r\nContent-Length: ").append(std::to_string(body.size()));
        if (!keepAlive_)
            out_.append("\r\nConnection: close");
        else if (http10_)
            out_.append("\r\nConnection: keep-alive");
        out_.append("\r\n\r\n");
        const std::array<net::const_buffer, 2> buffers{net::buffer(out_),
                                                       net::buffer(body.data(), headOnly_ ? 0 : body.size())};
        setDeadline(std::chrono::seconds(options().connectionTimeoutSeconds));
        net::async_write(socket_, buffers, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->onWritten(ec);
        });
    }

    void onWritten(beast::error_code ec) {
        if (ec)
            return close();
        out_.clear();
        out_.shrink_to_fit();
        body_.clear();
        body_.shrink_to_fit();
        kept_.reset();
        headOnly_ = false;
        if (!keepAlive_)
            return finish();
        if (buffer_.size() > 0) {
            // The next request is already here, pipelined behind this one.
            {
                std::lock_guard lock(listener_->mutex);
                listener_->waiting.waiting(id_);
            }
            return beginRequest();
        }
        {
            std::lock_guard lock(listener_->mutex);
            listener_->waiting.idle(id_);
        }
        setDeadline(std::chrono::seconds(options().connectionTimeoutSeconds));
        socket_.async_read_some(buffer_.prepare(512), [self = shared_from_this()](beast::error_code e, std::size_t n) {
            if (e)
                return self->close();
            self->buffer_.commit(n);
            {
                std::lock_guard lock(self->listener_->mutex);
                self->listener_->waiting.waiting(self->id_);
            }
            self->beginRequest();
        });
    }

    // The last answer is sent. A request read whole, with nothing after it, leaves nothing a close could
    // turn into a reset: the connection is closed at once. Otherwise (a refusal, which may leave bytes
    // unread, or bytes that came after the request) it is drained first.
    void finish() {
        beast::error_code ec;
        if (!refused_ && buffer_.size() == 0 && socket_.available(ec) == 0 && !ec)
            return close();
        drain();
    }

    // Our side is done: what the client still sends is read and dropped until it closes its side.
    void drain() {
        {
            std::lock_guard lock(listener_->mutex);
            listener_->waiting.idle(id_);
        }
        beast::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        setDeadline(kDrainTime);
        buffer_.clear();
        drainSome(0);
    }

    void drainSome(std::size_t drained) {
        socket_.async_read_some(buffer_.prepare(1024),
                                [self = shared_from_this(), drained](beast::error_code ec, std::size_t n) {
                                    if (ec || drained + n > kDrainBytes)
                                        return self->close();
                                    self->drainSome(drained + n);
                                });
    }

    GravityServer::Impl& server_;
    std::shared_ptr<Listener> listener_;
    const Id id_;
    const std::size_t loop_;
    const Executor executor_;
    Socket socket_;
    Timer deadlineTimer_;
    Clock::time_point deadline_ = Clock::time_point::max();  // none
    Clock::time_point armedFor_ = Clock::time_point::max(); // not set
    std::uint64_t armings_ = 0;                               // a wait of an earlier setting is ignored
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::unique_ptr<Timer> timer_; // the health check's
    Statement statement_; // the request's, while it waits for the cache or the store
    std::string cacheKey_;
    std::optional<std::int64_t> observed_; // the store's version read after the request arrived (probe())
    std::string out_;     // the answer's head
    std::string body_;
    std::shared_ptr<const CachedAnswer> kept_; // or its body as the cache keeps it
    const std::string peer_;
    Clock::time_point started_;
    bool keepAlive_ = false;
    bool refused_ = false;
    bool http10_ = false;
    bool headOnly_ = false;
    bool closed_ = false;
};

} // namespace

bool GravityServer::Impl::listen(Listener& listener, const std::string& host, std::uint16_t port, bool everyLoop,
                                 std::uint16_t* bound, std::string* error) {
    const std::string service = std::to_string(port);
    beast::error_code ec;
    tcp::resolver resolver(*loops.front());
    const auto found = resolver.resolve(host, service, tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec) {
        *error = host + ": " + ec.message();
        return false;
    }
    std::string lastError = "no address";
    for (const auto& entry : found) {
        beast::error_code e;
        auto door = std::make_unique<Door>(*loops.front(), 0);
        tcp::acceptor& acceptor = door->acceptor;
        acceptor.open(entry.endpoint().protocol(), e);
        if (!e)
            acceptor.set_option(net::socket_base::reuse_address(true), e);
        if (!e)
            acceptor.bind(entry.endpoint(), e);
        if (!e)
            acceptor.listen(net::socket_base::max_listen_connections, e);
        if (!e)
            acceptor.non_blocking(true, e);
        if (!e) {
            *bound = acceptor.local_endpoint().port();
            listener.doors.push_back(std::move(door));
            for (std::size_t loop = 1; everyLoop && loop < loops.size(); ++loop) {
                auto other = std::make_unique<Door>(*loops[loop], loop);
                const int copy = ::fcntl(listener.doors.front()->acceptor.native_handle(), F_DUPFD_CLOEXEC, 0);
                if (copy < 0) {
                    *error = host + ":" + service + ": " + std::strerror(errno);
                    return false;
                }
                other->acceptor.assign(entry.endpoint().protocol(), copy, e);
                if (e) {
                    ::close(copy); // not the acceptor's
                } else {
                    // Like the first: a door woken for a newcomer that another door took finds nobody
                    // there, and a blocking accept would hold its loop, and the spare's lock with it,
                    // until the next newcomer came. On a failure the acceptor closes its copy.
                    other->acceptor.non_blocking(true, e);
                }
                if (e) {
                    *error = host + ":" + service + ": " + e.message();
                    return false;
                }
                listener.doors.push_back(std::move(other));
            }
            return true;
        }
        lastError = e.message();
    }
    *error = host + ":" + service + ": " + lastError;
    return false;
}

void GravityServer::Impl::accept(const std::shared_ptr<Listener>& listener, Door& door) {
    door.acceptor.async_accept(*loops[door.loop], door.newcomer,
                               [this, listener, &door](beast::error_code ec, Socket socket) {
        if (!ec)
            admit(listener, door.loop, std::move(socket), door.newcomer);
        else if (ec == net::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system)
            return awaitNewcomer(listener, door);
        accept(listener, door);
    });
}

void GravityServer::Impl::awaitNewcomer(const std::shared_ptr<Listener>& listener, Door& door) {
    // The table was full when the loop tried to accept, whether or not anyone was there: wait for one.
    door.acceptor.async_wait(tcp::acceptor::wait_read, [this, listener, &door](beast::error_code ec) {
        if (ec)
            return;
        if (acceptWithSpare(listener, door))
            return accept(listener, door);
        // No spare yet: the newcomer waits in the backlog a moment.
        auto timer = std::make_shared<Timer>(*loops[door.loop], std::chrono::milliseconds(5));
        timer->async_wait([this, listener, &door, timer](beast::error_code) { accept(listener, door); });
    });
}

void GravityServer::Impl::checkCache(std::shared_ptr<Session> session) {
    const std::size_t loop = session->loop();
    {
        std::lock_guard lock(checkMutex);
        checkWaiting.push_back(std::move(session));
        if (checkRunning || checkScheduled)
            return;
        checkScheduled = true;
    }
    // Behind what the session's loop has ready now, which may bring more lookups to this look.
    net::post(*loops[loop], [this, loop] { startCheck(loop); });
}

void GravityServer::Impl::probe(std::shared_ptr<Session> session) {
    const std::size_t loop = session->loop();
    LoopProbe& state = probes[loop];
    if (!state.probe)
        return checkCache(std::move(session));
    state.waiting.push_back(std::move(session));
    if (state.waiting.size() == 1)
        net::post(*loops[loop], [this, loop] { readProbe(loop); });
}

void GravityServer::Impl::readProbe(std::size_t loop) {
    LoopProbe& state = probes[loop];
    std::vector<std::shared_ptr<Session>> waiting;
    waiting.swap(state.waiting);
    // Read after each of them arrived whole: a commit before that shows in it.
    const std::optional<std::int64_t> version = state.probe->version();
    const bool settled = version && state.settled == version;
    for (auto& session : waiting)
        Session::Probed(std::move(session), version, settled);
}

void GravityServer::Impl::startCheck(std::size_t loop) {
    std::vector<std::shared_ptr<Session>> waiting;
    {
        std::lock_guard lock(checkMutex);
        if (checkRunning || checkWaiting.empty()) {
            checkScheduled = false;
            return;
        }
        const Clock::time_point now = Clock::now();
        if (now < lastCheck + kCheckSpacing) {
            Timer& timer = *checkTimers[loop];
            timer.expires_at(lastCheck + kCheckSpacing);
            timer.async_wait([this, loop](beast::error_code ec) {
                if (!ec)
                    startCheck(loop);
            });
            return;
        }
        checkScheduled = false;
        checkRunning = true;
        lastCheck = now;
        waiting.swap(checkWaiting);
    }
    pool.post([this, waiting = std::move(waiting)](GravityStoreConnection* connection, const std::string&) mutable {
        const bool fresh = CacheUpToDate(*cache, connection) && cache->quiet();
        // Handed back to each loop in one piece; the store thread keeps no hold on a connection.
        std::vector<std::vector<std::shared_ptr<Session>>> byLoop(loops.size());
        for (auto& session : waiting)
            byLoop[session->loop()].push_back(std::move(session));
        for (std::size_t i = 0; i < loops.size(); ++i) {
            if (byLoop[i].empty())
                continue;
            net::post(*loops[i], [sessions = std::move(byLoop[i]), fresh]() mutable {
                for (auto& session : sessions)
                    Session::CacheChecked(std::move(session), fresh);
            });
        }
        std::size_t next = 0;
        {
            std::lock_guard lock(checkMutex);
            checkRunning = false;
            if (checkWaiting.empty() || checkScheduled)
                return;
            checkScheduled = true;
            next = checkWaiting.front()->loop();
        }
        net::post(*loops[next], [this, next] { startCheck(next); });
    });
}

void GravityServer::Impl::admit(const std::shared_ptr<Listener>& listener, std::size_t loop, Socket socket,
                                const tcp::endpoint& remote) {
    beast::error_code ec;
    socket.set_option(tcp::no_delay(true), ec);
    const Id id = nextId++;
    std::string peer = remote.address().to_string();
    // An IPv4 address counts as itself.
    const std::string addressKey = remote.address().is_v4() ? peer : AddressKey(remote.address());
    auto session = std::make_shared<Session>(*this, listener, id, std::move(socket), loop, std::move(peer));
    std::vector<std::shared_ptr<Session>> closing;
    bool admitted = true;
    {
        std::lock_guard lock(listener->mutex);
        listener->sessions.emplace(id, session);
        for (const Id victim : listener->waiting.add(id, addressKey)) {
            if (victim == id) {
                admitted = false;
            } else if (auto other = listener->sessions[victim].lock()) {
                closing.push_back(std::move(other));
            }
            listener->sessions.erase(victim);
        }
    }
    for (auto& other : closing)
        Session::Evict(std::move(other));
    if (admitted)
        Session::Start(std::move(session));
}

bool GravityServer::Impl::closeOldest(Listener& listener) {
    std::shared_ptr<Session> victim;
    {
        std::lock_guard lock(listener.mutex);
        const auto id = listener.waiting.makeRoom();
        if (!id)
            return false;
        victim = listener.sessions[*id].lock();
        listener.sessions.erase(*id);
    }
    if (victim)
        Session::Evict(std::move(victim));
    return true;
}

bool GravityServer::Impl::acceptWithSpare(const std::shared_ptr<Listener>& listener, Door& door) {
    std::unique_lock lock(spareMutex);
    if (spare < 0) {
        // Still given away: it comes back when the connection closed last time is gone.
        lock.unlock();
        restoreSpare();
        return false;
    }
    ::close(spare);
    spare = -1;
    Socket socket(*loops[door.loop]);
    tcp::endpoint remote;
    beast::error_code ec;
    // Never waits (the doors are non-blocking): nobody is there when another door took the newcomer.
    door.acceptor.accept(socket, remote, ec);
    lock.unlock();
    if (!ec) {
        // Its descriptor is the spare's: the connection that waited longest gives its own back.
        if (closeOldest(*listener) || closeOldest(*list))
            admit(listener, door.loop, std::move(socket), remote);
        else
            socket.close(ec);
    }
    restoreSpare();
    return true;
}

void GravityServer::Impl::restoreSpare() {
    std::lock_guard lock(spareMutex);
    if (spare < 0 && !stopped)
        spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

} // namespace quorrin::service

namespace quorrin::service {

unsigned SocketLoops(const ServerOptions& options) {
    return options.ioThreads != 0 ? options.ioThreads : std::max(1u, std::thread::hardware_concurrency());
}

GravityServer::GravityServer(GravityStore& store, std::string key) : store_(store), key_(std::move(key)) {}

GravityServer::~GravityServer() {
    stop();
}

bool GravityServer::start(const ServerOptions& options, std::string* error) {
    if (impl_) {
        *error = "already started";
        return false;
    }
    auto impl = std::make_unique<Impl>(*this, options, SocketLoops(options));
    impl->list = std::make_shared<Listener>(Site::List,
                                            WaitingConnections::Limits{options.connectionLimit, options.perAddressLimit});
    impl->list->route = Route{{rules::kEndpointPath}, {http::verb::post}, options.maxBodyBytes};
    if (!impl->listen(*impl->list, options.host, options.port, true, &port_, error))
        return false;
    if (options.admin) {
        impl->admin = std::make_shared<Listener>(Site::Admin,
                                                 WaitingConnections::Limits{options.admin->connectionLimit, 0});
        // The body of a request there is read and ignored.
        impl->admin->route = Route{{kHealthPath, kMetricsPath}, {http::verb::get, http::verb::head}, 4096};
        std::string why;
        // Health checks and metrics are few: the first loop takes them all.
        if (!impl->listen(*impl->admin, options.admin->host, options.admin->port, false, &adminPort_, &why)) {
            *error = "--admin-listen " + options.admin->host + ":" + std::to_string(options.admin->port) +
                     ": the address cannot be used (" + why + ")";
            return false;
        }
    }
    if (cache_ && cache_->checkedThroughConnection()) {
        for (auto& loop : impl->probes) {
            std::string why;
            loop.probe = store_.probe(&why);
            if (!loop.probe && !why.empty())
                std::fprintf(stderr, "quorrin-gravityd: every cached answer waits for a look at the list: %s\n",
                             why.c_str());
        }
    }
    impl->restoreSpare();
    unsigned workers = options.threads;
    if (workers == 0)
        workers = std::max(2u, std::thread::hardware_concurrency());
    impl->pool.start(workers);
    for (const auto& door : impl->list->doors)
        impl->accept(impl->list, *door);
    if (impl->admin)
        impl->accept(impl->admin, *impl->admin->doors.front());
    for (auto& loop : impl->loops)
        impl->threads.emplace_back([loop = loop.get()] {
            // Each loop runs until stop(), with or without connections.
            const auto busy = net::make_work_guard(*loop);
            loop->run();
        });
    impl_ = std::move(impl);
    return true;
}

unsigned GravityServer::openConnections() const {
    if (!impl_)
        return 0;
    std::lock_guard lock(impl_->list->mutex);
    return static_cast<unsigned>(impl_->list->waiting.size());
}

void GravityServer::stop() {
    if (!impl_)
        return;
    for (auto& loop : impl_->loops)
        loop->stop();
    for (auto& t : impl_->threads)
        t.join();
    impl_->threads.clear();
    impl_->log.flush();
    // A job under way finishes and posts its answer to a loop that no longer runs; the others are dropped.
    impl_->pool.stop();
    {
        std::lock_guard lock(impl_->spareMutex);
        impl_->stopped = true;
        if (impl_->spare >= 0)
            ::close(impl_->spare);
        impl_->spare = -1;
    }
    // The loops' end destroys every connection's pending work, and with it the connection.
    impl_.reset();
}

} // namespace quorrin::service
