// The component registry: each component type's name, factory, settable fields, object references and
// bindable methods, as scene files and bindings use them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/Component.h"
#include "engine/runtime/SceneObject.h"
#include "engine/scene/JsonTypes.h"

namespace engine {

// Resolves a reference written in a scene file ("name" or "parent/child") to an object of that file; throws
// SceneValueError when the file has no such object.
using RefResolver = std::function<SceneObject*(const std::string& path)>;

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    // Sets a field from its JSON value; references are resolved through the resolver.
    std::map<std::string, std::function<void(Component&, const nlohmann::json&, const RefResolver&)>> fields;
    // Bindable methods, called with the control (or another object, or nullptr) as argument.
    std::map<std::string, std::function<void(Component&, SceneObject*)>> methods;
};

// Fills in one component type: registry.add<MainScript>().field("timeCount", &MainScript::timeCount) ...
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : type_(t) {}

    // A plain field read with nlohmann::json (numbers, strings, bools, vectors, colours, lists).
    template <class V>
    TypeBuilder& field(const std::string& key, V T::*member) {
        type_.fields[key] = [member](Component& c, const nlohmann::json& j, const RefResolver&) {
            static_cast<T&>(c).*member = fieldValue<V>(j);
        };
        return *this;
    }
    // A field set through a setter.
    template <class V>
    TypeBuilder& setter(const std::string& key, void (T::*set)(V)) {
        type_.fields[key] = [set](Component& c, const nlohmann::json& j, const RefResolver&) {
            (static_cast<T&>(c).*set)(fieldValue<std::decay_t<V>>(j));
        };
        return *this;
    }
    // A reference to an object of the scene (an object path, or null for none), or to a component of type C
    // on it, which the object must have.
    template <class C>
    TypeBuilder& ref(const std::string& key, Handle<C> T::*member) {
        type_.fields[key] = [member](Component& c, const nlohmann::json& j, const RefResolver& resolve) {
            if (!j.is_string() && !j.is_null()) throw SceneValueError("expected an object path or null, got " + j.dump());
            SceneObject* o = j.is_string() ? resolve(j.get<std::string>()) : nullptr;
            if constexpr (std::is_same_v<C, SceneObject>) {
                static_cast<T&>(c).*member = o;
            } else {
                C* component = o ? o->get<C>() : nullptr;
                if (o && !component) throw SceneValueError("\"" + o->name + "\" has no " + C::kTypeName);
                static_cast<T&>(c).*member = component;
            }
        };
        return *this;
    }
    // A field with a reader of its own (events, lists of references).
    TypeBuilder& custom(const std::string& key, std::function<void(T&, const nlohmann::json&, const RefResolver&)> f) {
        type_.fields[key] = [f](Component& c, const nlohmann::json& j, const RefResolver& r) { f(static_cast<T&>(c), j, r); };
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*m)()) {
        type_.methods[name] = [m](Component& c, SceneObject*) { (static_cast<T&>(c).*m)(); };
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*m)(SceneObject*)) {
        type_.methods[name] = [m](Component& c, SceneObject* arg) { (static_cast<T&>(c).*m)(arg); };
        return *this;
    }

private:
    ComponentType& type_;
};

class Registry {
public:
    // The registry of this process.
    static Registry& instance();

    template <class T>
    TypeBuilder<T> add() {
        ComponentType& t = types_[T::kTypeName];
        t.name = T::kTypeName;
        t.create = [] { return std::make_unique<T>(); };
        return TypeBuilder<T>(t);
    }
    const ComponentType* find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : &it->second;
    }
    // Calls a bound method by names; false (and a log line) when the component or the method is missing.
    bool call(SceneObject* target, const std::string& component, const std::string& method, SceneObject* arg) const;

private:
    std::map<std::string, ComponentType> types_;
};

}  // namespace engine
