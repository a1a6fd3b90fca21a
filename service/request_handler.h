#pragma once
// One request of the gravity list, from its Content-Type and body to the answer, without HTTP: the part
// of the service that tests and the fuzzer drive directly.

#include "service/answer_cache.h"
#include "service/statement.h"
#include "service/store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorrin::service {

struct Answer {
    unsigned status = 200; // HTTP status; clients read only the body
    std::string body;      // enciphered and percent-encoded
    std::string kind;      // what was asked, for the log: "countries", "insert", "malformed"...
    std::string outcome;   // how it ended, for the log: "rows=12", "stored", "duplicate", "refused"...
};

// What an insert is answered when the list did not confirm it in time, after the place's name.
inline constexpr std::string_view kInsertUnconfirmed =
    "the list did not confirm in time; the place may have been added; look it up before adding it again.";

// A request read as far as it can be without the store: the answer when it cannot be read or is
// refused as it stands, else the statement the store is to answer.
struct ReadRequest {
    std::optional<Answer> answer;
    Statement statement;
};
ReadRequest ReadStatement(std::string_view contentType, std::string_view body, std::string_view key);

// The store's answer to a statement ReadStatement let through. key: the query key. connection: this
// thread's store connection, or null when it could not be opened (every statement then gets an error
// answer, unless cache holds its answer). cache: the lookups' answers, or null for none; a stored insert
// clears it. peer: the client's address, kept with what it adds.
Answer AnswerStatement(const Statement& statement, std::string_view key, GravityStoreConnection* connection,
                       AnswerCache* cache = nullptr, std::string_view peer = {});

// What the cache is asked for to answer statement again: every bound value with the statement's kind.
std::string CacheKey(const Statement& statement);

// Makes cache safe to answer from on this store thread: with a connection that has seen a change made
// elsewhere, the cache is cleared. False when the cache must not answer (no connection, and the store's
// changes by others are seen only through one).
bool CacheUpToDate(AnswerCache& cache, GravityStoreConnection* connection);

// A lookup the cache was asked for (after CacheUpToDate()) and did not hold: where its answer is to be
// kept. cache null or key empty: nowhere (an insert still clears a cache that is not null).
struct CacheMiss {
    AnswerCache* cache = nullptr;
    std::string key;
    std::uint64_t generation = 0; // cache->generation() before the store is asked
    bool current = false;         // the cache vouched that it is current: concurrent misses share one reading
};

// AnswerStatement() without asking the cache: the store's answer, kept as miss says.
Answer StoreAnswer(const Statement& statement, std::string_view key, GravityStoreConnection* connection,
                   const CacheMiss& miss, std::string_view peer = {});

// Both in one: what the service answers to the request's Content-Type and body.
Answer HandleRequest(std::string_view contentType, std::string_view body, std::string_view key,
                     GravityStoreConnection* connection, AnswerCache* cache = nullptr, std::string_view peer = {});

// An answer enciphered under key: what the service says to a request it cannot read at all.
Answer ErrorAnswer(unsigned status, std::string_view text, std::string_view key, std::string kind);

} // namespace quorrin::service
