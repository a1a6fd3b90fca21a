#include "service/connection_limits.h"

#include <sys/resource.h>

namespace quorrin::service {

std::vector<WaitingConnections::Id> WaitingConnections::add(Id id, const std::string& address) {
    Entry& e = entries_[id];
    e.address = address;
    Queues& fromAddress = byAddress_[address];
    e.fromAddress = &fromAddress;
    ++all_.count;
    ++fromAddress.count;
    e.state = State::Waiting;
    e.inAll = all_.waiting.insert(all_.waiting.end(), id);
    e.inAddress = fromAddress.waiting.insert(fromAddress.waiting.end(), id);
    std::vector<Id> closing;
    const auto close = [&](Id victim) {
        closing.push_back(victim);
        erase(victim);
    };
    if (limits_.perAddress != 0 && fromAddress.count > limits_.perAddress) {
        // The address keeps the newcomer, or has just lost it, so fromAddress stays until then.
        if (const auto victim = oldest(fromAddress))
            close(*victim);
    }
    while (all_.count > limits_.total) {
        const auto victim = oldest(all_);
        if (!victim)
            break;
        close(*victim);
    }
    return closing;
}

std::optional<WaitingConnections::Id> WaitingConnections::makeRoom() {
    const auto victim = oldest(all_);
    if (victim)
        erase(*victim);
    return victim;
}

std::optional<WaitingConnections::Id> WaitingConnections::oldest(const Queues& q) const {
    if (!q.idle.empty())
        return q.idle.front();
    if (!q.waiting.empty())
        return q.waiting.front();
    return std::nullopt;
}

void WaitingConnections::waiting(Id id) {
    const auto it = entries_.find(id);
    if (it != entries_.end())
        move(it->second, State::Waiting);
}

void WaitingConnections::idle(Id id) {
    const auto it = entries_.find(id);
    if (it != entries_.end())
        move(it->second, State::Idle);
}

void WaitingConnections::busy(Id id) {
    const auto it = entries_.find(id);
    if (it != entries_.end())
        move(it->second, State::Busy);
}

void WaitingConnections::remove(Id id) {
    if (entries_.count(id) != 0)
        erase(id);
}

void WaitingConnections::move(Entry& e, State state) {
    Queues& fromAddress = *e.fromAddress;
    all_.of(state).splice(all_.of(state).end(), all_.of(e.state), e.inAll);
    fromAddress.of(state).splice(fromAddress.of(state).end(), fromAddress.of(e.state), e.inAddress);
    e.state = state;
}

void WaitingConnections::erase(Id id) {
    const auto it = entries_.find(id);
    Entry& e = it->second;
    all_.of(e.state).erase(e.inAll);
    e.fromAddress->of(e.state).erase(e.inAddress);
    const auto address = byAddress_.find(e.address);
    --all_.count;
    if (--address->second.count == 0)
        byAddress_.erase(address);
    entries_.erase(it);
}

std::string AddressKey(const boost::asio::ip::address& address) {
    if (address.is_v4())
        return address.to_v4().to_string();
    const boost::asio::ip::address_v6 v6 = address.to_v6();
    if (v6.is_v4_mapped())
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, v6).to_string();
    boost::asio::ip::address_v6::bytes_type bytes = v6.to_bytes();
    for (std::size_t i = 8; i < bytes.size(); ++i)
        bytes[i] = 0;
    return boost::asio::ip::address_v6(bytes).to_string() + "/64";
}

std::size_t DescriptorsNeeded(std::size_t connectionLimit, std::size_t adminConnectionLimit, std::size_t workers,
                              std::size_t socketLoops) {
    // A SQLite connection holds the database and its journal files; a PostgreSQL one a socket. The health
    // check and the change listener have one each. Each socket loop: its copy of the listening socket,
    // its event loop's own descriptors and its probe of the store (a SQLite connection). The rest:
    // standard streams, the listening sockets, the spare kept for a full table, and some room.
    constexpr std::size_t kPerStoreConnection = 3;
    constexpr std::size_t kPerLoop = 1 + 2 + kPerStoreConnection;
    constexpr std::size_t kOwn = 64;
    return connectionLimit + adminConnectionLimit + kPerStoreConnection * (workers + 2) + kPerLoop * socketLoops +
           kOwn;
}

bool RaiseDescriptorLimit(std::size_t needed, std::string* error) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        *error = "the limit on open files cannot be read";
        return false;
    }
    if (limit.rlim_cur != limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed) {
        *error = "the connection limits need " + std::to_string(needed) + " open files, but the limit is " +
                 std::to_string(limit.rlim_cur) +
                 ": raise it (LimitNOFILE= in the systemd unit, ulimit -n) or lower --connection-limit";
        return false;
    }
    return true;
}

} // namespace quorrin::service
