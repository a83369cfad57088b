#pragma once
// Typed multicast callbacks. A subscriber adds itself when it becomes active and removes itself
// when it becomes inactive, so a destroyed subscriber is never called. Removing (even oneself)
// while the notification is being raised is safe.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace rq {

template <class... Args>
class Notification {
public:
    using Callback = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Add(Callback callback) {
        Token t = next_++;
        entries_.push_back({t, std::move(callback)});
        return t;
    }
    void Remove(Token token) {
        for (Entry& e : entries_)
            if (e.token == token) e.callback = nullptr;
        if (raising_ == 0) Prune();
    }
    void Clear() {
        for (Entry& e : entries_) e.callback = nullptr;
        if (raising_ == 0) Prune();
    }
    void Raise(Args... args) {
        ++raising_;
        // Subscribers added while raising wait for the next raise.
        for (size_t i = 0, n = entries_.size(); i < n; ++i) {
            if (entries_[i].callback) {
                Callback cb = entries_[i].callback;
                cb(args...);
            }
        }
        if (--raising_ == 0) Prune();
    }
    size_t count() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += e.callback ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        Token token;
        Callback callback;
    };
    void Prune() {
        std::erase_if(entries_, [](const Entry& e) { return !e.callback; });
    }
    std::vector<Entry> entries_;
    Token next_ = 1;
    int raising_ = 0;
};

}  // namespace rq
