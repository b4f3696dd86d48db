#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace ss {

// A timed routine: a C++20 coroutine that waits in game time.
//
//   Routine Countdown() {
//       co_await WaitForSeconds{1.0f};   // game time: halts while the time scale is 0
//       co_await NextFrame{};
//       co_await WaitUntil{[this] { return ready_; }};
//       co_await Flash();                // another routine, run to its end first
//   }
//
// A component starts one with startRoutine(); the engine resumes it once per frame after the
// frame step, and ends it when its component is destroyed or its object is switched off.
class Routine {
public:
    enum class Wait { None, Frame, GameSeconds, RealSeconds, Condition };

    struct promise_type {
        Wait wait = Wait::None;
        double wakeAt = 0.0;   // game or real time, by `wait`
        float seconds = 0.0f;  // requested duration, turned into wakeAt by the runner
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;         // the routine being awaited, if any
        std::coroutine_handle<promise_type> continuation;  // who awaits this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ResumeAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                    if (auto parent = self.promise().continuation) return parent;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ResumeAwaiter{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the awaiting one until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().continuation = parent;
        parent.promise().child = handle_;
        return handle_;
    }
    void await_resume() const {
        if (handle_ && handle_.promise().continuation) handle_.promise().continuation.promise().child = {};
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
template <Routine::Wait kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        auto& promise = handle.promise();
        promise.wait = kind;
        promise.seconds = seconds;
        promise.wakeAt = -1.0;  // the runner fixes the wake time from the current clock
    }
    void await_resume() const noexcept {}
    float seconds = 0.0f;
};
}  // namespace detail

// Resumes once `seconds` of game time have passed.
struct WaitForSeconds : detail::SimpleWait<Routine::Wait::GameSeconds> {
    explicit WaitForSeconds(float s) { seconds = s; }
};
// Resumes once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime : detail::SimpleWait<Routine::Wait::RealSeconds> {
    explicit WaitForSecondsRealtime(float s) { seconds = s; }
};
// Resumes in the next frame.
struct NextFrame : detail::SimpleWait<Routine::Wait::Frame> {};

// Resumes in the first frame in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle) {
        auto& promise = handle.promise();
        promise.wait = Routine::Wait::Condition;
        promise.condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace ss
