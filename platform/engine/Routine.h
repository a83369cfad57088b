#pragma once
// Stepped routines: C++20 coroutines owned by a behaviour and resumed by the frame loop.
//
//   Routine Blink() {
//       for (;;) {
//           co_await Wait::Seconds(0.3f);      // scaled time: stands still while the game is frozen
//           light->SetEnabled(!light->enabled());
//       }
//   }
//   StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait when it is started.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace rq {

using RoutineId = uint64_t;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;  // Seconds: scaled time; RealSeconds: unscaled time
    int64_t frame = 0;   // the frame the wait began in
    std::function<bool()> predicate;
};

struct WaitRequest {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
};

namespace Wait {
inline WaitRequest Seconds(double s) { return {WaitKind::Seconds, s, {}}; }
inline WaitRequest RealSeconds(double s) { return {WaitKind::RealSeconds, s, {}}; }
inline WaitRequest NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
inline WaitRequest EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
inline WaitRequest Until(std::function<bool()> done) { return {WaitKind::Until, 0.0, std::move(done)}; }
}  // namespace Wait

class World;

class Routine {
public:
    struct promise_type {
        WaitState wait;
        World* world = nullptr;  // set when the routine is started

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitRequest request);
        // Anything with an IsDone() (a web request, a scene load) can be awaited directly.
        template <class T>
        requires requires(T& t) { t.IsDone(); }
        Awaiter await_transform(T& awaitable) {
            return await_transform(Wait::Until([&awaitable] { return awaitable.IsDone(); }));
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

}  // namespace rq
