#pragma once
// What the administration commands need of a list beyond the service's statements: every row with when
// and from where it was added, removing a place, adding rows in one transaction, and a copy of the whole
// list. Each store gives one through GravityStore::administer(); it is used from one thread, beside the
// running service. Texts are UTF-8, values whole units of 0.0001 m/s2, as in store.h.

#include "service/store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorrin::service {

struct ListedRow {
    std::string location, country;
    std::int32_t units = 0;
    // UTC, "2026-12-13T05:03:06Z", and the client's address (or "import"); unknown for rows older than
    // these columns.
    std::optional<std::string> addedAt, addedFrom;
};

class ListAdmin {
public:
    virtual ~ListAdmin() = default;
    // Rows of country (any when empty; case ignored) added at or after since (any when empty; a date
    // YYYY-MM-DD or a time YYYY-MM-DDTHH:MM:SSZ), by the fold keys of country and location, then age.
    virtual bool rows(const std::string& country, const std::string& since, std::vector<ListedRow>* out,
                      std::string* error) = 0;
    // The number of rows removed (0 when the place is not listed), or nullopt on failure. Case ignored.
    virtual std::optional<long> remove(const std::string& country, const std::string& location,
                                       std::string* error) = 0;
    // add() between begin() and commit() (or rollback()): all of them or none.
    virtual bool begin(std::string* error) = 0;
    virtual InsertResult add(const GravityEntry& entry, std::string* error) = 0;
    virtual bool commit(std::string* error) = 0;
    virtual void rollback() = 0;
    // A consistent copy of the list in the new file out; false with error saying why (or how else to
    // copy it) when the store cannot.
    virtual bool backup(const std::string& out, std::string* error) = 0;
};

} // namespace quorrin::service
