#include "service/answer_cache.h"

namespace quorrin::service {

namespace {
// What an entry costs besides its texts: the list node, the index slots, the answer object.
constexpr std::size_t kEntryOverhead = 160;
} // namespace

struct AnswerCache::Flight::State {
    std::uint64_t generation = 0;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::shared_ptr<const CachedAnswer> answer; // null when the reader ended without one
};

AnswerCache::AnswerCache(std::size_t maxBytes) : maxBytes_(maxBytes) {}

std::string AnswerCache::Key(std::initializer_list<std::string_view> fields) {
    std::string key;
    for (std::string_view field : fields) {
        key += std::to_string(field.size());
        key += ':';
        key += field;
    }
    return key;
}

std::string AnswerCache::CountriesGroup() {
    return "C";
}

namespace {

// A group's name: its mark, then the key. Built by appending: GCC 12 warns falsely (-Wrestrict) about
// "P" + std::string in the packages' optimised build.
std::string Group(char mark, std::string_view key) {
    std::string group(1, mark);
    group.append(key);
    return group;
}

} // namespace

std::string AnswerCache::LocationsGroup(std::string_view countryKey) {
    return Group('L', countryKey);
}

std::string AnswerCache::PlaceGroup(std::string_view locationKey) {
    return Group('P', locationKey);
}

std::shared_ptr<const CachedAnswer> AnswerCache::find(const std::string& key, bool* current) {
    return find(key, current, true);
}

std::shared_ptr<const CachedAnswer> AnswerCache::findQuiet(const std::string& key, bool* current) {
    return find(key, current, false);
}

std::shared_ptr<const CachedAnswer> AnswerCache::find(const std::string& key, bool* current, bool askProbe) {
    if (current)
        *current = false;
    if (!enabled_.load() || (askProbe && quiet_ && !quiet_())) {
        misses_.fetch_add(1, std::memory_order_relaxed);
        return nullptr;
    }
    if (current)
        *current = true;
    std::lock_guard lock(mutex_);
    const auto found = index_.find(key);
    if (found == index_.end()) {
        misses_.fetch_add(1, std::memory_order_relaxed);
        return nullptr;
    }
    order_.splice(order_.begin(), order_, found->second);
    hits_.fetch_add(1, std::memory_order_relaxed);
    return found->second->answer;
}

void AnswerCache::put(const std::string& key, CachedAnswer answer, std::uint64_t generation, std::string group) {
    put(key, std::make_shared<const CachedAnswer>(std::move(answer)), generation, std::move(group));
}

void AnswerCache::put(const std::string& key, std::shared_ptr<const CachedAnswer> shared, std::uint64_t generation,
                      std::string group) {
    const std::size_t size =
        key.size() + shared->body.size() + shared->outcome.size() + group.size() + kEntryOverhead;
    if (size > maxBytes_)
        return;
    std::lock_guard lock(mutex_);
    // Checked under the lock, which every drop takes too: a drop either came before (and this answer, read
    // before it, is not kept) or comes after (and removes it).
    if (!enabled_.load() || generation != generation_.load())
        return;
    if (const auto found = index_.find(key); found != index_.end())
        eraseLocked(found->second);
    order_.push_front(Entry{key, std::move(shared), size, std::move(group)});
    index_.emplace(order_.front().key, order_.begin());
    groups_.emplace(order_.front().group, order_.begin());
    bytes_ += size;
    while (bytes_ > maxBytes_)
        eraseLocked(std::prev(order_.end()));
}

void AnswerCache::eraseLocked(Position entry) {
    auto [first, last] = groups_.equal_range(entry->group);
    for (; first != last; ++first) {
        if (first->second == entry) {
            groups_.erase(first);
            break;
        }
    }
    index_.erase(entry->key);
    bytes_ -= entry->bytes;
    order_.erase(entry);
}

void AnswerCache::dropLocked(const std::string& group) {
    auto [first, last] = groups_.equal_range(group);
    while (first != last) {
        const Position entry = first->second;
        first = groups_.erase(first);
        index_.erase(entry->key);
        bytes_ -= entry->bytes;
        order_.erase(entry);
    }
    drops_.fetch_add(1, std::memory_order_relaxed);
}

void AnswerCache::dropPlace(std::string_view countryKey, std::string_view locationKey, bool countriesChanged) {
    std::lock_guard lock(mutex_);
    generation_.fetch_add(1);
    if (countriesChanged)
        dropLocked(CountriesGroup());
    dropLocked(LocationsGroup(countryKey));
    dropLocked(PlaceGroup(locationKey));
}

void AnswerCache::clearLocked() {
    generation_.fetch_add(1);
    index_.clear();
    groups_.clear();
    order_.clear();
    bytes_ = 0;
    clears_.fetch_add(1, std::memory_order_relaxed);
}

void AnswerCache::clear() {
    std::lock_guard lock(mutex_);
    clearLocked();
}

void AnswerCache::setEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    clearLocked();
    enabled_.store(enabled);
}

AnswerCache::Flight AnswerCache::join(const std::string& key, std::uint64_t generation) {
    Flight flight;
    std::unique_lock lock(mutex_);
    const auto found = flights_.find(key);
    // A reading begun before a drop may miss what the drop announced: only one of this generation is joined.
    if (found != flights_.end() && found->second->generation == generation) {
        std::shared_ptr<Flight::State> state = found->second;
        lock.unlock();
        std::unique_lock wait(state->mutex);
        state->ended.wait(wait, [&] { return state->done; });
        flight.shared_ = state->answer;
        if (flight.shared_) {
            flight.reader_ = false;
            joined_.fetch_add(1, std::memory_order_relaxed);
        }
        return flight; // without an answer: a reader of its own, alone
    }
    flight.state_ = std::make_shared<Flight::State>();
    flight.state_->generation = generation;
    flight.cache_ = this;
    flight.key_ = key;
    flights_[key] = flight.state_;
    return flight;
}

void AnswerCache::Flight::finish(std::shared_ptr<const CachedAnswer> answer) {
    if (!state_)
        return;
    {
        std::lock_guard lock(cache_->mutex_);
        const auto found = cache_->flights_.find(key_);
        if (found != cache_->flights_.end() && found->second == state_)
            cache_->flights_.erase(found);
    }
    {
        std::lock_guard lock(state_->mutex);
        state_->done = true;
        state_->answer = std::move(answer);
    }
    state_->ended.notify_all();
    state_.reset();
}

AnswerCache::Flight::~Flight() {
    finish(nullptr);
}

std::size_t AnswerCache::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

std::size_t AnswerCache::entries() const {
    std::lock_guard lock(mutex_);
    return order_.size();
}

} // namespace quorrin::service
