/*
 * Turns a reference written in JSON into an object index, a component index and a type, and, when
 * built objects were supplied, into a pointer. Resolve checks the shape, looks the id up from the
 * current scope, lets FindComponent pick the component and has Result map the pair to what was
 * built. SetScope has to be called before references from another scope are resolved.
 */
#include "engine/sceneio/SceneIdResolver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sceneio/NameSuggestions.h"

#include <cassert>

namespace {
const char* const kShape = "a reference is {\"ref\": id} or {\"ref\": id, \"component\": type}, got ";
}

RefResult SceneIdResolver::Resolve(const Value& reference, const TypeInfo* expected,
                                   std::string& error) const {
    if (!reference.is_object() || !reference.contains("ref") || !reference["ref"].is_string()) {
        error = kShape + reflect_detail::Describe(reference);
        return {};
    }
    // Extra members are refused so that a misspelt "component" cannot quietly turn the reference
    // into one to a different target.
    for (const auto& [key, value] : reference.items()) {
        if ((key != "ref" && key != "component") || (key == "component" && !value.is_string())) {
            error = kShape + reflect_detail::Describe(reference);
            return {};
        }
    }
    const std::string id = reference["ref"].get<std::string>();
    const int object = scene_.Lookup(scope_, id);
    if (object < 0) {
        // The candidates are the full ids of the whole scene, scope prefixes included.
        std::vector<std::string> known;
        for (const auto& [knownId, index] : scene_.ids) {
            known.push_back(knownId);
        }
        error = "no object has the id '" + id + "'" + NameSuggestions::Hint(id, known);
        return {};
    }
    const SceneDescription::ObjectEntry& entry = scene_.objects[static_cast<std::size_t>(object)];
    const TypeRegistry& registry = TypeRegistry::Global();
    const TypeInfo* gameObjectType = registry.Find("GameObject");
    assert(gameObjectType != nullptr && "register the core types before loading scenes");

    int component = 0;
    const TypeInfo* type = nullptr;
    if (reference.contains("component")) {
        const std::string typeName = reference["component"].get<std::string>();
        const TypeInfo* named = registry.Find(typeName);
        if (named == nullptr) {
            error = "unknown component type '" + typeName + "' in the reference to " + Named(entry, id);
            return {};
        }
        if (!FindComponent(object, *named, component, type)) {
            error = Named(entry, id) + " has no " + typeName + " component";
            return {};
        }
        // The check uses the type of the component that was found, not the one named. Naming a
        // base type therefore works for a field that expects a derived type, as long as the first
        // match is of that derived type.
        if (expected != nullptr && expected != gameObjectType && !type->IsA(*expected)) {
            error = "expected a reference to " + expected->name + ", but the " + typeName + " of " +
                    Named(entry, id) + " is a " + type->name;
            return {};
        }
        return Result(object, component, type);
    }
    if (expected == nullptr || expected == gameObjectType) {
        return Result(object, kWholeObject, gameObjectType);
    }
    if (!FindComponent(object, *expected, component, type)) {
        error = "expected a reference to " + expected->name + ", but " + Named(entry, id) + " has no " +
                expected->name + " component";
        return {};
    }
    return Result(object, component, type);
}

bool SceneIdResolver::FindComponent(int object, const TypeInfo& wanted, int& component,
                                    const TypeInfo*& type) const {
    const TypeInfo* transform = TypeRegistry::Global().Find("Transform");
    // The Transform is not among the entry's listed components, so it is tried separately. It wins
    // over a listed component when both fit the wanted type.
    if (transform != nullptr && transform->IsA(wanted)) {
        component = kTransform;
        type = transform;
        return true;
    }
    const auto& components = scene_.objects[static_cast<std::size_t>(object)].components;
    for (std::size_t i = 0; i < components.size(); ++i) {
        // An entry without type info cannot match, but it still keeps its place in the index that
        // Result relies on.
        if (components[i].info != nullptr && components[i].info->IsA(wanted)) {
            component = static_cast<int>(i);
            type = components[i].info;
            return true;
        }
    }
    return false;
}

RefResult SceneIdResolver::Result(int object, int component, const TypeInfo* type) const {
    RefResult result{true, nullptr, type};
    // Success without built objects carries a null object, so the first member of the result, not
    // the pointer, tells whether the reference resolved.
    if (built_ == nullptr) {
        return result;
    }
    GameObject* built = (*built_)[static_cast<std::size_t>(object)];
    assert(built != nullptr);
    if (component == kWholeObject) {
        result.object = built;
    } else if (component == kTransform) {
        result.object = &built->transform();
    } else {
        // The builder attaches a file's components in order, right after the Transform.
        const std::size_t slot = static_cast<std::size_t>(component) + 1;
        // Slot 0 is the Transform, so component 0 of the file is slot 1 and component 2 is slot 3.
        assert(slot < built->components().size());
        result.object = built->components()[slot].get();
    }
    return result;
}

std::string SceneIdResolver::Named(const SceneDescription::ObjectEntry& object, const std::string& id) {
    return "'" + id + "' (" + object.name + ")";
}
