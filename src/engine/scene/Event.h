// Events of controls (a button's click, a toggle's change): bindings from the scene file plus code listeners.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/SceneObject.h"

namespace engine {

// A method of a behaviour bound in a scene file: on object `target`, the component of type `component`,
// its bindable method `method`, called with `arg` (the control itself, another object, or none).
struct EventBinding {
    Handle<SceneObject> target;
    std::string component;
    std::string method;
    Handle<SceneObject> arg;
    bool argIsControl = false;
};

// Scene bindings are copied with the control; listeners added in code are not.
class Event {
public:
    Event() = default;
    Event(const Event& other) : bindings(other.bindings) {}
    Event& operator=(const Event& other) {
        bindings = other.bindings;
        return *this;
    }

    std::vector<EventBinding> bindings;

    void addListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }
    // Calls every binding, then every listener; control is the object that raised the event.
    void invoke(SceneObject* control) const;
    // After a copy: bindings to objects of the copied subtree point at the copies.
    void remapReferences(const CopyMap& map) {
        for (auto& b : bindings) {
            b.target = map(b.target);
            b.arg = map(b.arg);
        }
    }
    size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
