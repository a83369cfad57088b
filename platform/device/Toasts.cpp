#include "platform/device/Toasts.h"

namespace rq {

namespace {
constexpr size_t kKept = 200;
constexpr size_t kWaiting = 8;  // a burst of toasts shows its last few, not minutes of them
}  // namespace

void Toasts::Show(std::string text, double now) {
    shown_.push_back(text);
    if (shown_.size() > kKept) shown_.pop_front();
    queue_.push_back(Entry{std::move(text), -1.0});
    while (queue_.size() > kWaiting) queue_.pop_front();
    Current(now);
}

const std::string* Toasts::Current(double now) {
    while (!queue_.empty()) {
        Entry& e = queue_.front();
        if (e.until < 0.0) e.until = now + kSeconds;
        if (now < e.until) return &e.text;
        queue_.pop_front();
    }
    return nullptr;
}

}  // namespace rq
