#pragma once
// Where the gravity list lives. A GravityStore is shared by the whole service; each worker thread opens
// one GravityStoreConnection of its own and uses it for every request it serves, never from another
// thread. Texts are UTF-8. Values are whole units of 0.0001 m/s2 (9.7803 m/s2 is 97803).
//
// What every implementation guarantees:
// - a (country, location) pair is stored at most once, ignoring letter case as FoldKey() folds it, and
//   the check is made by the store itself (a unique key), so two workers racing to add it cannot both win;
// - countries() gives each country once (case ignored), in the order of its fold key;
// - locations(country) matches the country ignoring case and orders by the location's fold key;
// - values(location) matches the location ignoring case, oldest row first;
// - placeValues(location, country) matches both ignoring case: at most one row;
// - insert() is all or nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorrin::service {

class ListAdmin; // list_admin.h

struct GravityEntry {
    GravityEntry() = default;
    GravityEntry(std::string location_, std::int32_t units_, std::string country_, std::string origin_ = {})
        : location(std::move(location_)), units(units_), country(std::move(country_)), origin(std::move(origin_)) {}

    std::string location;
    std::int32_t units = 0;
    std::string country;
    std::string origin; // who added it: the client's address; empty when unknown. Kept with the time.
};

enum class InsertResult {
    Inserted,
    Duplicate, // the country already lists that location (case ignored); nothing changed
    Failed,    // error says why; nothing changed
    Unknown,   // sent, but no answer in time: the place may have been added (error says why)
};

class GravityStoreConnection {
public:
    virtual ~GravityStoreConnection() = default;
    // nullopt with error set when the store cannot answer.
    virtual std::optional<std::vector<std::string>> countries(std::string* error) = 0;
    virtual std::optional<std::vector<std::string>> locations(const std::string& country, std::string* error) = 0;
    virtual std::optional<std::vector<std::int32_t>> values(const std::string& location, std::string* error) = 0;
    virtual std::optional<std::vector<std::int32_t>> placeValues(const std::string& location,
                                                                 const std::string& country, std::string* error) = 0;
    virtual InsertResult insert(const GravityEntry& entry, std::string* error) = 0;
    // After insert() answered Inserted: whether the country list changed with it (a new country, or a row
    // older than its country's first, whose spelling the list shows). True when it cannot tell.
    virtual bool countriesChangedByInsert() const { return true; }
    // True when a connection other than this one may have changed the list since the last call (or the
    // first time, or when it cannot tell), other than by an insert() of this process's connections, whose
    // caller dropped what it changed: what the service's answer cache asks before serving a kept answer.
    // Stores that announce their changes another way answer false.
    virtual bool changedElsewhere() { return false; }
};

// A look at whether the list may have changed that never waits: for the threads that read and write
// sockets, which must not wait on the store. Used on one thread at a time.
class ChangeProbe {
public:
    virtual ~ChangeProbe() = default;
    // A number that differs from every one this probe gave before once another connection has committed
    // a change in between; nullopt when that cannot be told without waiting (the caller then asks a store
    // thread).
    virtual std::optional<std::int64_t> version() = 0;
};

class GravityStore {
public:
    virtual ~GravityStore() = default;
    // Creates what is missing and fills a new, empty list with seed. Run once, before any worker starts.
    virtual bool prepare(const std::vector<GravityEntry>& seed, std::string* error) = 0;
    // A connection for the calling thread. Safe to call from several threads at once.
    virtual std::unique_ptr<GravityStoreConnection> connect(std::string* error) = 0;
    // A probe for stores whose connections look for changes (changedElsewhere()); null for the others,
    // or with error set when it cannot be opened.
    virtual std::unique_ptr<ChangeProbe> probe(std::string* error) {
        (void)error;
        return nullptr;
    }
    // How often a lost connection to the store was opened again, for the metrics.
    virtual std::uint64_t reconnects() const { return 0; }
    // A connection for the administration commands, on a prepared store; null with error set.
    virtual std::unique_ptr<ListAdmin> administer(std::string* error) = 0;
};

} // namespace quorrin::service
