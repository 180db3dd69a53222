// Base of everything that lives in a scene, and the weak handles that read as none once it is destroyed.
#pragma once

#include <memory>

namespace engine {

// An engine object: scene objects and components. Copying gives the copy a life of its own.
class Object {
public:
    Object() = default;
    Object(const Object&) : life_(std::make_shared<char>()) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // The token that handles watch; it is released when the object is destroyed.
    std::weak_ptr<char> lifeToken() const { return life_; }
    // True once destruction has been requested (at once or at the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Engine;
    friend class SceneObject;
    std::shared_ptr<char> life_ = std::make_shared<char>();
    bool destroyRequested_ = false;
};

// A weak reference to an engine object: reads as none once the object has been destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ptr_(object) {
        if (object) life_ = object->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}

    // The object, or nullptr when there is none or it has been destroyed.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace engine
