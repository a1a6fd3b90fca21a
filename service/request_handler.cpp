#include "service/request_handler.h"

#include "query/answer_format.h"
#include "query/request_body.h"
#include "service/cp1252_utf8.h"
#include "service/place_names.h"
#include "service/statement.h"

namespace quorrin::service {
namespace {

Answer Sealed(unsigned status, std::string plain, std::string_view key, std::string kind, std::string outcome) {
    return Answer{status, SealMessageInPlace(std::move(plain), key), std::move(kind), std::move(outcome)};
}

Answer Error(std::string_view text, std::string_view key, std::string kind, std::string outcome) {
    return Sealed(200, std::string(kErrorMark) + std::string(text), key, std::move(kind), std::move(outcome));
}

// Store texts are UTF-8; the answer speaks Windows-1252. A stored name the code page cannot hold (never
// written by this service) is left out rather than sent altered. FormatRows() of one column, written
// straight from the store's texts: a country's locations may be thousands.
std::string RowsAnswer(const std::vector<std::string>& texts) {
    std::size_t size = 0;
    for (const auto& text : texts)
        size += text.size() + 1;
    std::string cells;
    cells.reserve(size);
    std::size_t rows = 0;
    for (const auto& text : texts) {
        if (IsAscii(text)) {
            AppendCell(cells, text);
        } else {
            const auto bytes = Cp1252FromUtf8(text);
            if (!bytes)
                continue;
            AppendCell(cells, *bytes);
        }
        cells += '|';
        ++rows;
    }
    std::string out = std::to_string(rows) + "\n1\n";
    out.reserve(out.size() + cells.size());
    out += cells;
    return out;
}

} // namespace

std::string CacheKey(const Statement& statement) {
    const char kind = static_cast<char>('0' + static_cast<int>(statement.kind));
    return AnswerCache::Key({std::string_view(&kind, 1), statement.location, statement.country, statement.value});
}

// The group of what the statement's answer depends on (answer_cache.h).
static std::string CacheGroup(const Statement& statement) {
    switch (statement.kind) {
    case StatementKind::Countries:
        return AnswerCache::CountriesGroup();
    case StatementKind::Locations:
        return AnswerCache::LocationsGroup(FoldKey(Utf8FromCp1252(statement.country)));
    default:
        return AnswerCache::PlaceGroup(FoldKey(Utf8FromCp1252(statement.location)));
    }
}

bool CacheUpToDate(AnswerCache& cache, GravityStoreConnection* connection) {
    if (!connection)
        return !cache.checkedThroughConnection();
    if (connection->changedElsewhere())
        cache.clear();
    return true;
}

Answer ErrorAnswer(unsigned status, std::string_view text, std::string_view key, std::string kind) {
    Answer a = Error(text, key, std::move(kind), "refused");
    a.status = status;
    return a;
}

ReadRequest ReadStatement(std::string_view contentType, std::string_view body, std::string_view key) {
    const auto refuse = [](Answer a) { return ReadRequest{std::move(a), {}}; };
    const auto boundary = BoundaryOf(contentType);
    if (!boundary)
        return refuse(ErrorAnswer(400, "The request is not a multipart/form-data form.", key, "malformed"));
    const auto field = ParseRequestBody(body, *boundary);
    if (!field)
        return refuse(ErrorAnswer(400, "The request's form cannot be read.", key, "malformed"));
    const bool rows = field->name == kRowQueryField;
    if (!rows && field->name != kQueryField)
        return refuse(ErrorAnswer(400, "The form has no query field.", key, "malformed"));
    const auto sql = OpenMessage(field->value, key);
    auto statement = sql ? ParseStatement(*sql) : std::nullopt;
    if (!statement)
        return refuse(Error("This statement is not one the gravity list answers.", key, "unknown", "refused"));
    if ((statement->kind == StatementKind::Insert) == rows)
        return refuse(Error(rows ? "A statement that changes the list is sent as a query, not an rquery."
                                 : "A statement that reads the list is sent as an rquery, not a query.",
                            key, KindName(statement->kind), "refused"));
    return ReadRequest{std::nullopt, std::move(*statement)};
}

Answer HandleRequest(std::string_view contentType, std::string_view body, std::string_view key,
                     GravityStoreConnection* connection, AnswerCache* cache, std::string_view peer) {
    ReadRequest read = ReadStatement(contentType, body, key);
    if (read.answer)
        return std::move(*read.answer);
    return AnswerStatement(read.statement, key, connection, cache, peer);
}

Answer AnswerStatement(const Statement& statement, std::string_view key, GravityStoreConnection* connection,
                       AnswerCache* cache, std::string_view peer) {
    // Lookups are answered from the cache before the store is touched, so kept answers are served while
    // the store cannot be reached.
    if (cache && statement.kind != StatementKind::Insert && CacheUpToDate(*cache, connection)) {
        CacheMiss miss{cache, CacheKey(statement), 0, false};
        if (const auto kept = cache->find(miss.key, &miss.current))
            return Answer{kept->status, kept->body, KindName(statement.kind), kept->outcome};
        miss.generation = cache->generation();
        return StoreAnswer(statement, key, connection, miss, peer);
    }
    return StoreAnswer(statement, key, connection, CacheMiss{cache, {}, 0}, peer);
}

Answer StoreAnswer(const Statement& statement, std::string_view key, GravityStoreConnection* connection,
                   const CacheMiss& miss, std::string_view peer) {
    std::string kind = KindName(statement.kind);
    AnswerCache* const cache = miss.cache;
    // A miss the cache can vouch for waits for a reading of the same answer already under way.
    std::optional<AnswerCache::Flight> flight;
    if (cache && !miss.key.empty() && miss.current) {
        flight.emplace(cache->join(miss.key, miss.generation));
        if (!flight->reader())
            return Answer{flight->shared()->status, flight->shared()->body, std::move(kind), flight->shared()->outcome};
    }
    auto keep = [&](Answer answer) {
        if (cache && !miss.key.empty()) {
            auto kept = std::make_shared<const CachedAnswer>(CachedAnswer{answer.status, answer.body, answer.outcome});
            if (flight)
                flight->finish(kept);
            cache->put(miss.key, std::move(kept), miss.generation, CacheGroup(statement));
        }
        return answer;
    };
    if (!connection)
        return Sealed(503, std::string(kErrorMark) + "The gravity list is not available right now.", key,
                      std::move(kind), "no-store");

    std::string error;
    switch (statement.kind) {
    case StatementKind::Countries: {
        const auto list = connection->countries(&error);
        if (!list)
            break;
        return keep(Sealed(200, RowsAnswer(*list), key, std::move(kind), "rows=" + std::to_string(list->size())));
    }
    case StatementKind::Locations: {
        const auto list = connection->locations(Utf8FromCp1252(statement.country), &error);
        if (!list)
            break;
        return keep(Sealed(200, RowsAnswer(*list), key, std::move(kind), "rows=" + std::to_string(list->size())));
    }
    case StatementKind::Value:
    case StatementKind::PlaceValue: {
        const auto list = statement.kind == StatementKind::Value
                              ? connection->values(Utf8FromCp1252(statement.location), &error)
                              : connection->placeValues(Utf8FromCp1252(statement.location),
                                                        Utf8FromCp1252(statement.country), &error);
        if (!list)
            break;
        std::vector<std::string> texts;
        for (std::int32_t units : *list)
            texts.push_back(UnitsText(units));
        return keep(Sealed(200, RowsAnswer(texts), key, std::move(kind), "rows=" + std::to_string(list->size())));
    }
    case StatementKind::Insert: {
        for (const auto& [name, what] :
             {std::pair{&statement.location, "location"}, std::pair{&statement.country, "country"}}) {
            const std::string fault = CheckName(*name, what);
            if (!fault.empty())
                return Error(fault, key, std::move(kind), "refused");
        }
        const auto units = GravityUnits(statement.value);
        if (!units)
            return Error("The gravity value must lie from 9.7 to 9.91 m/s2.", key, std::move(kind), "refused");
        const GravityEntry entry{Utf8FromCp1252(statement.location), *units, Utf8FromCp1252(statement.country),
                                 std::string(peer)};
        const InsertResult result = connection->insert(entry, &error);
        // A stored place drops what it can change; a failed insert may still have been stored (its answer
        // lost on the way), and what it changed is not known: everything goes.
        if (cache && result == InsertResult::Inserted)
            cache->dropPlace(FoldKey(entry.country), FoldKey(entry.location), connection->countriesChangedByInsert());
        else if (cache && result != InsertResult::Duplicate)
            cache->clear();
        switch (result) {
        case InsertResult::Inserted:
            return Sealed(200, std::string(kQueryExecuted), key, std::move(kind), "stored");
        case InsertResult::Duplicate:
            return Sealed(200, statement.location + " is already in the gravity list for " + statement.country + ".",
                          key, std::move(kind), "duplicate");
        case InsertResult::Unknown:
            // Sent, never confirmed: it may have been stored, so "failed" would be untrue.
            return Sealed(504, statement.location + " (" + statement.country + "): " + std::string(kInsertUnconfirmed),
                          key, std::move(kind), "unconfirmed: " + error);
        case InsertResult::Failed:
            break;
        }
        break;
    }
    }
    // The store's own words stay in the log; the client learns only that it failed.
    return Sealed(500,
                  std::string(kErrorMark) + "The gravity list could not be read or changed. Please try again later.",
                  key, std::move(kind), "store-error: " + error);
}

} // namespace quorrin::service
