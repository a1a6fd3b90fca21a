#pragma once
// One request of the gravity list, from its Content-Type and body to the answer, without HTTP: the part
// of the service that tests and the fuzzer drive directly.

#include "service/answer_cache.h"
#include "service/store.h"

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

// key: the query key. connection: this thread's store connection, or null when it could not be opened
// (every statement then gets an error answer, unless cache holds its answer). cache: the lookups'
// answers, or null for none; a stored insert clears it. peer: the client's address, kept with what it adds.
Answer HandleRequest(std::string_view contentType, std::string_view body, std::string_view key,
                     GravityStoreConnection* connection, AnswerCache* cache = nullptr, std::string_view peer = {});

// An answer enciphered under key: what the service says to a request it cannot read at all.
Answer ErrorAnswer(unsigned status, std::string_view text, std::string_view key, std::string kind);

} // namespace quorrin::service
