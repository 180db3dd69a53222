// A behaviour held once per scene, with an accessor that finds it on demand.
#pragma once

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

template <class T>
class Singleton : public engine::ComponentOf<T> {
public:
    // The registered instance if it still exists, else the first active one in the loaded scenes (then
    // registered); none, with a warning line, when there is none.
    static T* Instance() {
        if (T* t = instance.get()) return t;
        T* found = engine::Engine::exists() ? engine::Engine::current().template findComponent<T>() : nullptr;
        if (!found) {
            engine::log::warn(std::string("An instance of ") + T::kTypeName + " is needed in the scene, but there is none.");
            return nullptr;
        }
        instance = found;
        return found;
    }
    // Whether a registered instance exists.
    static bool IsInstance() { return static_cast<bool>(instance); }

    // A second instance destroys its whole object; the first registers itself.
    void onCreated() override {
        T* self = static_cast<T*>(this);
        if (T* other = instance.get(); other && other != self) {
            engine::Engine::current().destroy(this->sceneObject());
            return;
        }
        instance = self;
    }

private:
    static inline engine::Handle<T> instance;
};
