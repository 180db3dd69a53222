// Stepped routines as C++20 coroutines: co_await endOfFrame(), co_await seconds(s), co_await nextFrame().
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds };

// A routine's coroutine. Created suspended; Behaviour::startRoutine runs it at once until its first wait.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float waitSeconds = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Awaitable: a wait of a given kind, recorded in the routine's promise for the scheduler.
struct Wait {
    WaitKind kind;
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the end of the current frame (after the frame's every-frame steps and tweens).
inline Wait endOfFrame() { return {WaitKind::EndOfFrame}; }
// Waits until the every-frame phase of the next frame.
inline Wait nextFrame() { return {WaitKind::NextFrame}; }
// Waits a number of scaled seconds; resumes in the every-frame phase of the frame that reaches it.
inline Wait seconds(float s) { return {WaitKind::Seconds, s}; }

class Behaviour;

// Runs the routines of every behaviour; a routine ends with its behaviour.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs a new routine at once until its first wait; frame is the number of the current frame.
    void start(Behaviour* owner, Routine routine, int64_t frame, float now);
    // Every-frame phase: resumes routines waiting for a later frame or for a time that has come.
    void resumeFrame(int64_t frame, float now);
    // End of the frame: resumes routines waiting for the end of a frame they did not suspend at the end of.
    void resumeEndOfFrame(int64_t frame, float now);
    void stopOwnedBy(const Behaviour* owner);
    size_t count() const { return entries_.size(); }
    // Scaled seconds from `now` until a routine is due: 0 when one waits for a frame, infinity when none waits.
    float secondsUntilDue(float now) const;

private:
    struct Entry {
        const Behaviour* owner;
        std::weak_ptr<char> ownerLife;
        Routine::Handle handle;
        int64_t frame = 0;   // the frame in which the routine last suspended
        bool atEnd = false;  // it suspended during the end-of-frame phase
        float resumeAt = 0;  // scaled time, for a wait in seconds
    };
    void resumeDue(bool endPhase, int64_t frame, float now);
    static bool isDue(const Entry& e, bool endPhase, int64_t frame, float now);
    void step(Entry& e, bool endPhase, int64_t frame, float now);
    std::vector<Entry> entries_;
    Routine::Handle running_;  // the routine being resumed; it is ended once it suspends
};

}  // namespace engine
