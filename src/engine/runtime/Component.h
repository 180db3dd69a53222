// Components attached to scene objects, and Behaviour: the base of every game behaviour with its lifecycle steps.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "engine/math/Vec.h"
#include "engine/runtime/Object.h"

namespace engine {

class Drawable;
class HitArea;
class SceneObject;
class Routine;

// While a subtree is copied: each original object and component of the subtree with its copy. References to
// anything outside the subtree map to themselves.
class CopyMap {
public:
    void add(const Object* original, Object* copy) { copies_[original] = copy; }
    template <class T>
    T* operator()(T* original) const {
        auto it = copies_.find(original);
        return it == copies_.end() ? original : static_cast<T*>(it->second);
    }
    template <class T>
    Handle<T> operator()(const Handle<T>& original) const {
        return Handle<T>((*this)(original.get()));
    }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

// Something attached to a scene object. Owned by its object.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    ~Component() override = default;

    SceneObject* sceneObject() const { return owner_; }
    // Registered type name ("Image", "MainScript"), used by scene files and dumps.
    virtual const char* typeName() const = 0;
    // A deep copy of this component with its field values, not yet attached.
    virtual std::unique_ptr<Component> clone() const = 0;
    // After a subtree copy: points references into the original subtree at their copies.
    virtual void remapReferences(const CopyMap&) {}
    // The component as the renderer draws it; nullptr for components that draw nothing. The renderer asks every
    // component of every frame, and this is much cheaper than a cross-cast.
    virtual const Drawable* drawable() const { return nullptr; }
    // The component as the hit test asks it; nullptr for components that take no pointer hits (the same reason).
    virtual const HitArea* hitArea() const { return nullptr; }

    bool enabled() const { return enabled_; }
    // Turns the component on or off; behaviours get their enabled / disabled steps.
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isLive() const;

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
};

// A pointer event delivered to an object: the pointer's screen position in window pixels.
struct PointerEvent {
    Vec2 screen;
    int pointerId = 0;
};

// Base of game behaviours. The engine calls the steps below, in this order over an object's life:
//   created (once, when the object is first active), enabled (each time it becomes active and enabled),
//   first frame (once, at the start of the first frame it is enabled for, before any every-frame step),
//   every frame, every physics step (fixed 0.02 s, before the frame's every-frame steps),
//   disabled (each time it stops being active and enabled), destroyed (once).
// Pointer steps run for the object under the pointer: press, drag (every frame while the pointer stays
// down after a press on it), release (on the pressed object, wherever the pointer is) and enter.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}

    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onPress(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onRelease(const PointerEvent&) {}
    virtual void onHover(const PointerEvent&) {}
    // True for behaviours that take pointer events; the input dispatcher looks for such a component.
    virtual bool wantsPointer() const { return false; }

    // Starts a stepped routine owned by this behaviour; it runs at once until its first wait.
    void startRoutine(Routine routine);
    // Ends every routine of this behaviour.
    void stopAllRoutines();

private:
    friend class Engine;
    bool created_ = false;
    bool firstFrameRun_ = false;
    bool enabledState_ = false;  // the enabled step has run and the disabled step has not run since
};

// Gives a component class its type name and copying: class Foo : public ComponentOf<Foo, Behaviour>.
template <class Derived, class Base = Behaviour>
class ComponentOf : public Base {
public:
    using Base::Base;
    const char* typeName() const override { return Derived::kTypeName; }
    std::unique_ptr<Component> clone() const override { return std::make_unique<Derived>(static_cast<const Derived&>(*this)); }
};

}  // namespace engine
