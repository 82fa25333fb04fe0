#pragma once
// Timed sequences as C++20 coroutines:
//
//   engine::Task Blink() {
//       co_await engine::WaitForSeconds{0.5f};   // game time: stands still at time scale 0
//       co_await engine::WaitForEndOfFrame{};
//   }
//   StartCoroutine(Blink());
//
// A task starts suspended; StartCoroutine runs it up to its first wait. The task ends with its
// component: the World destroys the coroutine frame when the owner is destroyed.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Scheduler;

class Task {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Waits this many seconds of game time (scaled).
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits this many seconds of unscaled time (runs while the game is paused).
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after all of this frame's per-frame work, before deferred destroys take effect.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after its per-frame calls.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
