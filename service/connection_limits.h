#pragma once
// The limits on a listening address's connections, and what makes them hold.
//
// Every open connection counts, from its accept until its socket is closed: one waiting for its request,
// one being answered, one kept alive between requests, one being closed after a refusal. When a new
// connection would exceed the limit in all, or the limit for its address, one is closed to make room:
// an idle one first (kept alive with no byte of a next request, or being closed after a refusal), the
// one idle longest; else the one that has waited longest for its request to arrive whole. A connection
// whose request is whole and being answered is never closed to make room. So neither a crowd of slow
// connections nor of idle ones can lock out a client that sends its request at once.

#include <boost/asio/ip/address.hpp>

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorrin::service {

class WaitingConnections {
public:
    using Id = std::uint64_t;
    struct Limits {
        std::size_t total = 1000;
        std::size_t perAddress = 100; // 0: none
    };
    explicit WaitingConnections(Limits limits) : limits_(limits) {}

    // Adds a connection, waiting for its first request, and returns those to close so that the limits
    // hold again; they are no longer held. It is id itself when every other connection in the way is
    // being answered.
    std::vector<Id> add(Id id, const std::string& address);
    // The connection's next request has begun: it waits again, behind every connection already waiting.
    void waiting(Id id);
    // Answered and kept alive with nothing of a next request yet, or being closed after a refusal.
    void idle(Id id);
    // Its request is whole and being answered.
    void busy(Id id);
    // The one to close when no limit is reached but room must be made all the same (no descriptor left
    // for a newcomer); it is no longer held. nullopt when every connection is being answered.
    std::optional<Id> makeRoom();
    // The connection is closed.
    void remove(Id id);

    std::size_t size() const { return entries_.size(); }
    bool holds(Id id) const { return entries_.count(id) != 0; }

private:
    enum class State { Waiting, Idle, Busy };
    // The connections of a scope (all, or one address) by state, each oldest first: the idle ones and then
    // the waiting ones are those that may be closed to make room. A connection's list node moves from
    // list to list as its state changes, so a change allocates nothing.
    struct Queues {
        std::list<Id> idle, waiting, busy;
        std::size_t count = 0; // every connection of the scope
        std::list<Id>& of(State state) { return state == State::Idle ? idle : state == State::Waiting ? waiting : busy; }
    };
    struct Entry {
        std::string address;
        Queues* fromAddress; // byAddress_'s, which stays where it is while the entry exists
        State state;
        std::list<Id>::iterator inAll, inAddress;
    };
    // To the end of the lists of state.
    void move(Entry& e, State state);
    std::optional<Id> oldest(const Queues& q) const;
    void erase(Id id);

    Limits limits_;
    Queues all_;
    std::unordered_map<std::string, Queues> byAddress_;
    std::unordered_map<Id, Entry> entries_;
};

// The key that per-address limits count by: an IPv4 address (also one mapped into IPv6) as itself, an
// IPv6 address by its /64 network, which one subscriber usually holds whole ("2001:db8:1:2::/64").
std::string AddressKey(const boost::asio::ip::address& address);

// Descriptors the service may hold at once with these limits: its connections, each worker's and the
// health check's store connection, each socket loop's, the listening sockets and what the process holds
// besides.
std::size_t DescriptorsNeeded(std::size_t connectionLimit, std::size_t adminConnectionLimit, std::size_t workers,
                              std::size_t socketLoops);

// Raises the soft limit on open descriptors to the hard one. False with a message when the hard limit is
// below needed.
bool RaiseDescriptorLimit(std::size_t needed, std::string* error);

} // namespace quorrin::service
