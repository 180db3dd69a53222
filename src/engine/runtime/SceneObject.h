// Scene objects: a name, an active flag, a parent and ordered children, a transform and components.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {

class Scene;

// Places an object relative to its parent's rectangle (UI layout). The UI's rectangle component implements
// it; an object without one is placed relative to its parent's position.
class LayoutAnchor {
public:
    virtual ~LayoutAnchor() = default;
    // Offset from the parent's position to this object's anchor point, in the parent's local units.
    virtual Vec3 anchorOffset() const = 0;
};

// A named object in a scene tree. Owned by its parent, or by its scene when it is a root.
// World position = parent's world position + the parent's world rotation applied to (parent's world scale *
// (anchor offset + local position)); the anchor offset is zero unless the object has a UI rectangle. Rotation
// is about the z axis only, in degrees counter-clockwise (world y up), and adds up through the parents.
class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "SceneObject");
    // Copies the whole subtree with the components and their field values; the copy has no parent.
    // References between the subtree's objects and components point at their copies.
    SceneObject(const SceneObject& other);
    ~SceneObject() override;

    std::string name;

    // Hierarchy. Children keep their order; objects may share a name.
    SceneObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t index) const { return children_[index].get(); }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // The first direct child with that name, active or not; nullptr when there is none.
    SceneObject* findChild(const std::string& childName) const;
    // The first object with that name in this subtree (this object excluded), depth first, active or not.
    SceneObject* findInSubtree(const std::string& objectName) const;
    SceneObject* root();
    // Index among the parent's children (or the scene's roots); 0 for a root that is in no scene.
    size_t siblingIndex() const;
    // True when other is this object or lies in its subtree.
    bool isAncestorOf(const SceneObject* other) const;
    // Moves this object under another parent (nullptr: a root of its scene), at the end of its children.
    // keepWorld keeps the world position, otherwise the local position is kept. Moving under itself or one
    // of its descendants is refused with a log line.
    void setParent(SceneObject* newParent, bool keepWorld = true);
    // Attaches a detached object as the last child, without lifecycle steps: for building trees in code
    // before they join a scene (Engine::adopt brings them to life).
    SceneObject* addChild(std::unique_ptr<SceneObject> child);

    // Active flags: the object's own, and in the hierarchy (own flag of every ancestor too).
    bool activeFlag() const { return active_; }
    bool activeInTree() const;
    // Shows or hides the object; behaviours below get their enabled / disabled steps.
    void setActive(bool on);

    // Transform.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    Vec3 worldScale() const;
    // A world point in this object's own frame (where a child placed at that local position stands, anchors
    // aside), and back: what stays put on the object however its layout moves or scales it.
    Vec3 localPointOf(Vec3 world) const;
    Vec3 worldPointOf(Vec3 local) const;
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    float worldRotation() const;
    void setWorldRotation(float degrees);
    // Moves the object by a vector in its parent's axes.
    void translate(Vec3 delta) { localPosition_ = localPosition_ + delta; }

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The first component of type T, or null. Each answer is remembered until the components change: a cast that
    // misses compares type names, and layout, hits and drawing ask the same objects the same questions every frame.
    template <class T>
    T* get() const {
        const std::type_info* type = &typeid(T);
        for (const FoundComponent& f : found_)
            if (f.type == type) return static_cast<T*>(f.component);
        T* hit = nullptr;
        for (const auto& c : components_)
            if ((hit = dynamic_cast<T*>(c.get()))) break;
        found_.push_back({type, hit});
        return hit;
    }
    // Every component of type T in this subtree, this object first, depth first.
    template <class T>
    void collectInSubtree(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !activeInTree()) return;
        if (get<T>())  // most objects have none: their remembered answer saves the casts
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->collectInSubtree(out, includeInactive);
    }
    template <class T, class... Args>
    T* add(Args&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Attaches a component; a behaviour on an active object gets its created and enabled steps at once.
    Component* addComponent(std::unique_ptr<Component> component);

    // A persistent object is kept across scene switches (the audio host).
    bool persistent() const { return persistent_; }
    void setPersistent(bool on) { persistent_ = on; }

    Handle<SceneObject> handle() { return Handle<SceneObject>(this); }

private:
    friend class Engine;
    friend class Scene;

    std::unique_ptr<SceneObject> detach();
    void adoptChild(std::unique_ptr<SceneObject> child);
    void setSceneRecursive(Scene* scene);
    // Records this subtree's objects and components against their counterparts in the copy.
    void mapCopies(const SceneObject& copy, CopyMap& map) const;
    void remapReferences(const CopyMap& map);
    SceneObject(const SceneObject& other, bool remap);
    std::unique_ptr<Component> removeComponent(Component* component);

    Vec3 anchorOffset() const;

    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    const LayoutAnchor* anchor_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    struct FoundComponent {
        const std::type_info* type;
        void* component;  // the T* get<T>() answered, null when none
    };
    mutable std::vector<FoundComponent> found_;  // get()'s answers since the components last changed
    Vec3 localPosition_;
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    bool active_ = true;
    bool persistent_ = false;
};

}  // namespace engine
