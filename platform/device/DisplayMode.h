#pragma once
// The full-screen switch game code reaches. The window backend does it for real; without a
// window the state is only kept, so headless runs and tests read back what the game asked for.

#include <functional>

namespace rq {

class DisplayMode {
public:
    bool fullScreen() const { return fullScreen_; }
    void SetFullScreen(bool on) {
        fullScreen_ = on;
        if (apply_) apply_(on);
    }
    // The window installs this; it is called with every change.
    void SetApply(std::function<void(bool)> apply) { apply_ = std::move(apply); }
    // The window reports a change it made itself (F11).
    void Changed(bool on) { fullScreen_ = on; }

private:
    bool fullScreen_ = false;
    std::function<void(bool)> apply_;
};

// The game's version name ("1.0"), as the store lists it.
const char* AppVersionName();

}  // namespace rq
