// The component registry and calls of bound methods.
#include "engine/scene/Registry.h"

#include <cstring>

#include "engine/runtime/Log.h"
#include "engine/scene/Event.h"

namespace engine {

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

bool Registry::call(SceneObject* target, const std::string& component, const std::string& method, SceneObject* arg) const {
    if (!target) {
        log::warn("binding " + component + "." + method + ": its target object is gone");
        return false;
    }
    const ComponentType* type = find(component);
    // The default-made iterator only gives m a type when the component type is unknown; the next
    // test looks at !type first, so it is not compared then.
    auto m = type ? type->methods.find(method) : decltype(type->methods.end()){};
    if (!type || m == type->methods.end()) {
        log::warn("binding " + component + "." + method + " on \"" + target->name + "\": no such method");
        return false;
    }
    for (const auto& c : target->components())
        if (std::strcmp(c->typeName(), type->name.c_str()) == 0) {
            // Returning right after the call matters: the method may change the object's
            // components, and the loop must not step on through them. Of several components of the
            // type, the first is called.
            m->second(*c, arg);
            return true;
        }
    log::warn("binding " + component + "." + method + ": \"" + target->name + "\" has no " + component);
    return false;
}

void Event::invoke(SceneObject* control) const {
    // Copies: a handler may change this event (or destroy the control that holds it).
    const auto bindingsNow = bindings;
    const auto listenersNow = listeners_;
    // Handles are read just before each call, so a target that is null by then is logged and
    // skipped, and the rest still run.
    for (const auto& b : bindingsNow)
        Registry::instance().call(b.target.get(), b.component, b.method, b.argIsControl ? control : b.arg.get());
    for (const auto& f : listenersNow) f();
}

}  // namespace engine
