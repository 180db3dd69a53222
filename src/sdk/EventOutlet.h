// Events of one stand-in object, raised later on the stand-ins' thread until the object closes its outlet.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>

#include "sdk/CallbackThread.h"

namespace sdk {

// Owned by one object of the stand-ins on the main thread. Events raised through it run on the callback
// thread after their delay, unless the outlet was closed first; closing waits for an event that is running,
// so once close() returns no event of the owner runs.
class EventOutlet {
public:
    explicit EventOutlet(std::shared_ptr<CallbackThread> thread);
    ~EventOutlet() { close(); }
    EventOutlet(const EventOutlet&) = delete;
    EventOutlet& operator=(const EventOutlet&) = delete;

    // Runs event on the callback thread delaySeconds from now, while the outlet is open. An empty event is dropped.
    void raise(double delaySeconds, std::function<void()> event);
    // Drops every event not yet run; waits for one that is running.
    void close();
    bool closed() const { return closed_; }

private:
    // What the queued events share with the owner: whether it still listens.
    struct Gate {
        std::mutex mutex;
        bool open = true;
    };
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
    std::shared_ptr<CallbackThread> thread_;
    bool closed_ = false;
};

// An event bound to its arguments, to raise later; empty when nobody subscribed to it.
template <class... Args>
std::function<void()> bound(const std::function<void(Args...)>& event, std::type_identity_t<Args>... args) {
    if (!event) return {};
    return [event, ... values = args] { event(values...); };
}

}  // namespace sdk
