// Raising a stand-in object's events on the callback thread, and closing its outlet.
#include "sdk/EventOutlet.h"

namespace sdk {

EventOutlet::EventOutlet(std::shared_ptr<CallbackThread> thread) : thread_(std::move(thread)) {}

void EventOutlet::raise(double delaySeconds, std::function<void()> event) {
    if (!event || closed_) return;
    thread_->post(delaySeconds, [gate = gate_, event = std::move(event)] {
        std::lock_guard lock(gate->mutex);
        if (gate->open) event();
    });
}

void EventOutlet::close() {
    if (closed_) return;
    closed_ = true;
    std::lock_guard lock(gate_->mutex);
    gate_->open = false;
}

}  // namespace sdk
