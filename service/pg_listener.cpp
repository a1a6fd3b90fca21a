#include "service/pg_listener.h"

#include <libpq-fe.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace quorrin::service {

std::optional<AnnouncedPlace> ReadAnnouncement(std::string_view text) {
    constexpr std::string_view kPlace = "place ";
    if (text.substr(0, kPlace.size()) != kPlace)
        return std::nullopt;
    text.remove_prefix(kPlace.size());
    if (text.size() < 2 || (text[0] != '0' && text[0] != '1') || text[1] != ' ')
        return std::nullopt;
    AnnouncedPlace place;
    place.countriesChanged = text[0] == '1';
    text.remove_prefix(2);
    std::size_t length = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (fault != std::errc() || end == text.data() || end == text.data() + text.size() || *end != ' ')
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    if (length > text.size())
        return std::nullopt;
    place.countryKey = std::string(text.substr(0, length));
    place.locationKey = std::string(text.substr(length));
    return place;
}

PgChangeListener::PgChangeListener(std::string url, AnswerCache& cache, PgStoreOptions options, int retryMs,
                                   std::chrono::milliseconds syncLimit)
    : url_(std::move(url)), cache_(cache), options_(options), retryMs_(retryMs), syncLimit_(syncLimit) {
    cache_.setEnabled(false);
    cache_.setProbe([this] { return sync(); });
}

PgChangeListener::~PgChangeListener() {
    stop();
    cache_.setProbe(nullptr);
}

void PgChangeListener::start() {
    if (thread_.joinable())
        return;
    stopping_ = false;
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    thread_ = std::thread([this] { run(); });
}

void PgChangeListener::stop() {
    if (!thread_.joinable())
        return;
    stopping_ = true;
    wake();
    thread_.join();
    ::close(wake_);
    wake_ = -1;
}

void PgChangeListener::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
}

bool PgChangeListener::listening() const {
    std::lock_guard lock(mutex_);
    return listening_;
}

bool PgChangeListener::sync() {
    std::unique_lock lock(mutex_);
    if (!listening_)
        return false;
    // A round sent before this call may have been answered before a commit this request must see.
    const std::uint64_t round = started_ + 1;
    if (wanted_ < round) {
        wanted_ = round;
        wake();
    }
    return synced_.wait_for(lock, syncLimit_, [&] { return !listening_ || done_ >= round; }) && listening_;
}

std::string PgChangeListener::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

void PgChangeListener::run() {
    bool first = true;
    auto fail = [this](const std::string& error) {
        std::lock_guard lock(mutex_);
        lastError_ = error;
    };
    while (!stopping_) {
        if (!first) {
            // Wait before trying again; a stop ends the wait.
            pollfd p{wake_, POLLIN, 0};
            ::poll(&p, 1, retryMs_);
            std::uint64_t drained;
            [[maybe_unused]] const ssize_t n = ::read(wake_, &drained, sizeof drained);
            if (stopping_)
                break;
            reconnects_.fetch_add(1);
        }
        first = false;
        std::string error;
        PGconn* conn = OpenPgConnection(url_, options_, &error);
        if (!conn) {
            fail(error);
            continue;
        }
        PQsetNoticeProcessor(
            conn, [](void*, const char*) {}, nullptr);
        const std::string listen = std::string("LISTEN ") + kChangeChannel;
        PGresult* r = PQexec(conn, listen.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok || PQsetnonblocking(conn, 1) != 0) {
            fail(PQerrorMessage(conn));
            PQfinish(conn);
            continue;
        }
        // Listening from here on: what changed before is unknown, so start from an empty cache.
        cache_.setEnabled(true);
        {
            std::lock_guard lock(mutex_);
            listening_ = true;
            started_ = done_ = wanted_;
        }
        std::uint64_t sent = 0; // the round whose query is out, 0 when none
        while (!stopping_) {
            if (sent == 0) {
                std::uint64_t next = 0;
                {
                    std::lock_guard lock(mutex_);
                    if (wanted_ > started_)
                        next = started_ = wanted_;
                }
                // An empty query: the server delivers the notifications it holds before the answer.
                if (next && !(PQsendQuery(conn, "") && PQflush(conn) == 0)) {
                    fail(PQerrorMessage(conn));
                    break;
                }
                sent = next;
            }
            pollfd p[2] = {{PQsocket(conn), POLLIN, 0}, {wake_, POLLIN, 0}};
            if (::poll(p, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                fail("poll failed");
                break;
            }
            if (p[1].revents) {
                std::uint64_t drained;
                [[maybe_unused]] const ssize_t n = ::read(wake_, &drained, sizeof drained);
            }
            if (!p[0].revents)
                continue;
            if (!PQconsumeInput(conn)) {
                fail(PQerrorMessage(conn));
                break;
            }
            // The round is answered when its result and the end of it are in (no result left).
            bool answered = false;
            while (sent != 0 && !answered && !PQisBusy(conn)) {
                PGresult* result = PQgetResult(conn);
                answered = result == nullptr;
                PQclear(result);
            }
            while (PGnotify* n = PQnotifies(conn)) {
                const std::optional<AnnouncedPlace> place = ReadAnnouncement(n->extra ? n->extra : "");
                PQfreemem(n);
                if (place)
                    cache_.dropPlace(place->countryKey, place->locationKey, place->countriesChanged);
                else
                    cache_.clear();
            }
            if (answered) {
                std::lock_guard lock(mutex_);
                done_ = sent;
                sent = 0;
                synced_.notify_all();
            }
        }
        cache_.setEnabled(false);
        {
            std::lock_guard lock(mutex_);
            listening_ = false;
            synced_.notify_all();
        }
        PQfinish(conn);
    }
}

} // namespace quorrin::service
