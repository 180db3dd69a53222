// The routine scheduler: resumes waiting coroutines at the right phase of the frame.
#include "engine/runtime/Routine.h"

#include <algorithm>
#include <limits>

#include "engine/runtime/Component.h"

namespace engine {

// Runs coroutines in step with the frame. A co_await stores its kind and seconds in the promise;
// step() then stamps the entry with the frame, phase and resume time, and isDue() weighs these on
// later passes. The scheduler owns each coroutine frame from start() until the routine finishes,
// its owner dies or it is stopped.
void Wait::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = kind;
    h.promise().waitSeconds = seconds;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

void RoutineScheduler::start(Behaviour* owner, Routine routine, int64_t frame, float now) {
    // release() empties the Routine, so its destructor leaves the coroutine frame to the entry.
    Entry e{owner, owner->lifeToken(), routine.release()};
    step(e, false, frame, now);
    if (e.handle.done()) {
        e.handle.destroy();
        return;
    }
    entries_.push_back(e);
}

void RoutineScheduler::step(Entry& e, bool endPhase, int64_t frame, float now) {
    running_ = e.handle;
    e.handle.resume();
    running_ = {};
    e.frame = frame;
    e.atEnd = endPhase;
    // Only meaningful for a wait in seconds; isDue() ignores it for the other kinds.
    e.resumeAt = now + e.handle.promise().waitSeconds;
}

bool RoutineScheduler::isDue(const Entry& e, bool endPhase, int64_t frame, float now) {
    switch (e.handle.promise().wait) {
        // A routine that suspended in frame 5's every-frame phase is due at the end of frame 5;
        // one that suspended at that end waits for frame 6's, so a loop on endOfFrame() runs once
        // per frame.
        case WaitKind::EndOfFrame: return endPhase && (e.frame < frame || !e.atEnd);
        case WaitKind::NextFrame: return !endPhase && e.frame < frame;
        // The frame test makes even a wait of 0 seconds last until the next frame.
        case WaitKind::Seconds: return !endPhase && e.frame < frame && now >= e.resumeAt;
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::resumeFrame(int64_t frame, float now) { resumeDue(false, frame, now); }
void RoutineScheduler::resumeEndOfFrame(int64_t frame, float now) { resumeDue(true, frame, now); }

void RoutineScheduler::resumeDue(bool endPhase, int64_t frame, float now) {
    // Index loop: routines may start new routines while they run, which appends entries.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].handle || entries_[i].ownerLife.expired() || entries_[i].handle.done()) continue;
        if (!isDue(entries_[i], endPhase, frame, now)) continue;
        // Works on a copy, since a routine started during the step may reallocate entries_ and
        // leave a reference dangling.
        Entry e = entries_[i];
        step(e, endPhase, frame, now);
        // The entry may have been stopped while it ran (its behaviour destroyed at once).
        if (i < entries_.size() && entries_[i].handle == e.handle) entries_[i] = e;
    }
    std::erase_if(entries_, [](Entry& e) {
        if (!e.handle) return true;
        if (!e.ownerLife.expired() && !e.handle.done()) return false;
        e.handle.destroy();
        return true;
    });
}

float RoutineScheduler::secondsUntilDue(float now) const {
    float due = std::numeric_limits<float>::infinity();
    for (const auto& e : entries_) {
        if (!e.handle || e.ownerLife.expired() || e.handle.done()) continue;
        const WaitKind kind = e.handle.promise().wait;
        // With resumeAt 12.5 and now 12 this gives 0.5; an overdue wait is clamped to 0.
        if (kind == WaitKind::Seconds) due = std::min(due, std::max(0.f, e.resumeAt - now));
        if (kind == WaitKind::NextFrame || kind == WaitKind::EndOfFrame) return 0;
    }
    return due;
}

void RoutineScheduler::stopOwnedBy(const Behaviour* owner) {
    for (auto& e : entries_)
        if (e.owner == owner && e.handle && e.handle != running_) {
            e.handle.destroy();
            // Emptied rather than erased, so the indices of a resumeDue() loop in progress stay
            // valid; its closing sweep drops the entry.
            e.handle = {};
        }
}

}  // namespace engine
