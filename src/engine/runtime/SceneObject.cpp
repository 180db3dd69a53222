// Scene objects: hierarchy, active flags, transform and components.
#include "engine/runtime/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Check.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"

namespace engine {

// Maintains a tree in which each object owns its children and components, while parent_, scene_
// and anchor_ are plain pointers that must be refreshed whenever ownership moves. A move takes the
// object out with detach(), which hands its ownership to the caller, and puts it back through
// adoptChild() or Scene::addRoot(). World transforms are worked out from the chain of parents on
// each call, so a changed local value shows at once in the whole subtree. Changes that affect
// activation are reported to the Engine, if there is one, once the tree is consistent again.
SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

// Copies in two passes: the delegated constructor clones the whole subtree, then references are
// remapped. Remapping during cloning would miss references to parts not cloned yet.
SceneObject::SceneObject(const SceneObject& other) : SceneObject(other, false) {
    CopyMap map;
    other.mapCopies(*this, map);
    remapReferences(map);
}

void SceneObject::mapCopies(const SceneObject& copy, CopyMap& map) const {
    map.add(this, const_cast<SceneObject*>(&copy));
    // Pairs originals with copies by index, which relies on the copying constructor keeping the
    // order of components and children.
    for (size_t i = 0; i < components_.size(); ++i) map.add(components_[i].get(), copy.components_[i].get());
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->mapCopies(*copy.children_[i], map);
}

void SceneObject::remapReferences(const CopyMap& map) {
    for (auto& c : components_) c->remapReferences(map);
    for (auto& c : children_) c->remapReferences(map);
}

// The unnamed bool only selects this overload, which clones without remapping, so the remap runs
// once, from the top of the copied subtree. The copy starts with no parent and no scene.
SceneObject::SceneObject(const SceneObject& other, bool)
    : Object(other),
      name(other.name),
      localPosition_(other.localPosition_),
      localScale_(other.localScale_),
      localRotation_(other.localRotation_),
      active_(other.active_),
      persistent_(other.persistent_) {
    for (const auto& c : other.components_) {
        auto copy = c->clone();
        copy->owner_ = this;
        // The anchor must be the cloned component; the original's pointer would tie the copy to
        // another object's layout.
        if (auto* a = dynamic_cast<const LayoutAnchor*>(copy.get())) anchor_ = a;
        components_.push_back(std::move(copy));
    }
    for (const auto& ch : other.children_) {
        auto copy = std::unique_ptr<SceneObject>(new SceneObject(*ch, false));
        copy->parent_ = this;
        children_.push_back(std::move(copy));
    }
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::findChild(const std::string& childName) const {
    for (const auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

SceneObject* SceneObject::findInSubtree(const std::string& objectName) const {
    for (const auto& c : children_) {
        // A child's name is tested before its own subtree is searched, and that subtree before the
        // next sibling.
        if (c->name == objectName) return c.get();
        if (SceneObject* found = c->findInSubtree(objectName)) return found;
    }
    return nullptr;
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

size_t SceneObject::siblingIndex() const {
    if (!parent_ && !scene_) return 0;  // a detached root has no siblings
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

bool SceneObject::activeInTree() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    // Called after the flag has changed, so that activeInTree() already gives the new answer.
    if (Engine::exists()) Engine::current().refreshActivation(this);
}

Vec3 SceneObject::worldScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* o = parent_; o; o = o->parent_) s = s.scaled(o->localScale_);
    return s;
}

// A root has no parent rectangle to be placed against, so its anchor is ignored.
Vec3 SceneObject::anchorOffset() const { return anchor_ && parent_ ? anchor_->anchorOffset() : Vec3{}; }

namespace {
// A vector turned about z by degrees, counter-clockwise.
Vec3 rotated(Vec3 v, float degrees) {
    // Unrotated vectors skip the trigonometry and come back exactly as they were.
    if (degrees == 0) return v;
    const float r = degrees * 3.14159265358979f / 180, c = std::cos(r), s = std::sin(r);
    // For example, (1, 0) turned by 90 degrees becomes (0, 1), up to rounding.
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

float SceneObject::worldRotation() const {
    float r = localRotation_;
    for (const SceneObject* o = parent_; o; o = o->parent_) r += o->localRotation_;
    return r;
}

// Under a parent at 30 degrees, a world rotation of 90 is stored as a local 60.
void SceneObject::setWorldRotation(float degrees) { localRotation_ = degrees - (parent_ ? parent_->worldRotation() : 0); }

Vec3 SceneObject::worldPosition() const {
    if (!parent_) return localPosition_;
    // With the parent at (10, 0), scale 2 and rotation 90, a local (3, 0) without an anchor is
    // scaled to (6, 0), turned to (0, 6) and ends at (10, 6).
    return parent_->worldPosition() + rotated((anchorOffset() + localPosition_).scaled(parent_->worldScale()), parent_->worldRotation());
}

void SceneObject::setWorldPosition(Vec3 p) {
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    const Vec3 s = parent_->worldScale();
    // Undoes worldPosition() in reverse order: subtract the parent's position, turn back, divide
    // by its scale, then remove the anchor offset. World (10, 6) under that same parent gives (0,
    // 6), then (6, 0), then (3, 0).
    const Vec3 d = rotated(p - parent_->worldPosition(), -parent_->worldRotation());
    // An axis scaled to zero cannot be inverted, so it counts as 0 instead of dividing by zero.
    localPosition_ = Vec3{s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0} - anchorOffset();
}

Vec3 SceneObject::localPointOf(Vec3 world) const {
    // Uses this object's own scale and rotation, where setWorldPosition() uses the parent's.
    const Vec3 s = worldScale();
    const Vec3 d = rotated(world - worldPosition(), -worldRotation());
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

Vec3 SceneObject::worldPointOf(Vec3 local) const { return worldPosition() + rotated(local.scaled(worldScale()), worldRotation()); }

std::unique_ptr<SceneObject> SceneObject::detach() {
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; });
        TAVREL_CHECK(it != list.end(), "an object is missing from its parent's children");
        // Ownership is taken before the erase, which would otherwise destroy this object while its
        // own method is running.
        auto self = std::move(*it);
        list.erase(it);
        parent_ = nullptr;
        return self;
    }
    // Null here means that neither a parent nor a scene owns the object, so there is no ownership
    // to hand over.
    return scene_ ? scene_->releaseRoot(this) : nullptr;
}

void SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
    child->parent_ = this;
    // Every object holds its own scene pointer, so the whole subtree has to be updated along with
    // its top.
    child->setSceneRecursive(scene_);
    children_.push_back(std::move(child));
}

SceneObject* SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    SceneObject* c = child.get();
    adoptChild(std::move(child));
    return c;
}

void SceneObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->setSceneRecursive(s);
}

bool SceneObject::isAncestorOf(const SceneObject* other) const {
    for (const SceneObject* o = other; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    // A cycle would leave the subtree owning itself and make the walks up through parent_ endless.
    if (newParent && isAncestorOf(newParent)) {
        log::warn("\"" + name + "\" cannot move under \"" + newParent->name + "\", which is " +
                  (newParent == this ? "itself" : "one of its own descendants") + "; it stays where it is");
        return;
    }
    if (newParent == parent_) {
        // Same parent: moves to the end of the children, as re-attaching does.
        if (parent_) {
            auto self = detach();
            newParent->adoptChild(std::move(self));
        }
        return;
    }
    // Read before detach(), which clears parent_ and with it the old frame of reference.
    const Vec3 world = worldPosition();
    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    auto self = detach();
    if (!self) return;  // not in a scene tree: nothing owns it to move
    if (newParent)
        newParent->adoptChild(std::move(self));
    else
        targetScene->addRoot(std::move(self));
    // Runs after attaching, because the local position is solved against the new parent. Only the
    // position is kept: local rotation and scale stay as they are, so their world values may
    // change.
    if (keepWorld) setWorldPosition(world);
    if (Engine::exists()) Engine::current().refreshActivation(this);
}

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component* c = component.get();
    if (auto* a = dynamic_cast<const LayoutAnchor*>(c)) anchor_ = a;
    // Remembered misses count too: a cached null for this type would hide the new component from
    // get().
    found_.clear();
    components_.push_back(std::move(component));
    // In a tree outside any scene, components are attached without activation.
    if (Engine::exists() && scene_) Engine::current().refreshActivation(c);
    return c;
}

std::unique_ptr<Component> SceneObject::removeComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return nullptr;
    auto owned = std::move(*it);
    found_.clear();
    components_.erase(it);
    // The component is still alive in owned, so the cast is valid after the erase. For a component
    // that is no anchor the cast gives null, which leaves an existing anchor_ untouched.
    if (anchor_ == dynamic_cast<const LayoutAnchor*>(component)) anchor_ = nullptr;
    return owned;
}

}  // namespace engine
