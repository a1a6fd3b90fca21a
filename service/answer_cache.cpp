#include "service/answer_cache.h"

namespace quorrin::service {

namespace {
// What an entry costs besides its texts: the list node, the index slot, the answer object.
constexpr std::size_t kEntryOverhead = 128;
} // namespace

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

std::shared_ptr<const CachedAnswer> AnswerCache::find(const std::string& key) {
    if (!enabled_.load() || (quiet_ && !quiet_())) {
        misses_.fetch_add(1, std::memory_order_relaxed);
        return nullptr;
    }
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

void AnswerCache::put(const std::string& key, CachedAnswer answer, std::uint64_t generation) {
    const std::size_t size = key.size() + answer.body.size() + answer.outcome.size() + kEntryOverhead;
    if (size > maxBytes_)
        return;
    auto shared = std::make_shared<const CachedAnswer>(std::move(answer));
    std::lock_guard lock(mutex_);
    // Checked under the lock, which clear() takes too: a clear either came before (and this answer, read
    // before it, is dropped) or comes after (and removes it).
    if (!enabled_.load() || generation != generation_.load())
        return;
    if (const auto found = index_.find(key); found != index_.end()) {
        bytes_ -= found->second->bytes;
        order_.erase(found->second);
        index_.erase(found);
    }
    order_.push_front(Entry{key, std::move(shared), size});
    index_.emplace(order_.front().key, order_.begin());
    bytes_ += size;
    while (bytes_ > maxBytes_) {
        const Entry& last = order_.back();
        bytes_ -= last.bytes;
        index_.erase(last.key);
        order_.pop_back();
    }
}

void AnswerCache::clearLocked() {
    generation_.fetch_add(1);
    index_.clear();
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

std::size_t AnswerCache::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

std::size_t AnswerCache::entries() const {
    std::lock_guard lock(mutex_);
    return order_.size();
}

} // namespace quorrin::service
