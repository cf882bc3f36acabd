/*
 * Checks an expanded scene in two passes that share one field, the type stored in each component
 * entry. FindTypes looks every component type up in the registry and stores it only when a scene
 * file may add it. CheckFields then skips entries without a type and tries each remaining value on
 * a scratch component. A rejected value goes through Descend, which lengthens the error pointer as
 * far as the message's path can be followed. Problems are added to the shared errors and checking
 * goes on, so one run can report many.
 */
#include "engine/sceneio/SceneValidator.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sceneio/JsonPointer.h"
#include "engine/sceneio/NameSuggestions.h"
#include "engine/sceneio/SceneIdResolver.h"

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

// The codec says where inside a value it went wrong ("[0].target: ...", "topSpeed: ..."); those
// steps become JSON pointer steps, so the error points at the very value.
void Descend(const Value& value, std::string& pointer, std::string& message) {
    // Both cursors advance together: node is the value reached so far, rest the text not yet used.
    // For "[0].target: no match" on an array of objects, the first round adds step 0 and leaves
    // "target: no match", the second adds "target" and leaves "no match". The third finds a space
    // after "no" and stops, so only the reason remains as the message.
    const Value* node = &value;
    std::string_view rest = message;
    for (;;) {
        std::string_view step = rest;
        if (step.starts_with('[')) {
            const std::size_t close = step.find(']');
            // An unclosed bracket or an empty "[]" is not an index, so the text is kept as the
            // message.
            if (close == std::string_view::npos || close == 1) {
                break;
            }
            std::size_t index = 0;
            bool digits = true;
            for (char c : step.substr(1, close - 1)) {
                digits = digits && std::isdigit(static_cast<unsigned char>(c)) != 0;
                index = index * 10 + static_cast<std::size_t>(c - '0');
            }
            // The digits test comes first because index is meaningless once another character was
            // mixed in. The size test keeps the element access below within the array.
            if (!digits || !node->is_array() || index >= node->size()) {
                break;
            }
            pointer = JsonPointer::Child(pointer, index);
            node = &(*node)[index];
            step.remove_prefix(close + 1);
        } else {
            const std::size_t end = step.find_first_of(".:[ ");
            // A word followed by a space is ordinary prose, not a member name. An empty word, or
            // text with none of these separators, ends the walk too.
            if (end == 0 || end == std::string_view::npos || step[end] == ' ' || !node->is_object()) {
                break;
            }
            const std::string key(step.substr(0, end));
            // The key must exist in the value: a word that merely looks like a path step stays in
            // the message.
            if (!node->contains(key)) {
                break;
            }
            pointer = JsonPointer::Child(pointer, key);
            node = &(*node)[key];
            step.remove_prefix(end);
        }
        // A colon and space end the path, a dot leads to a member, and a bracket is left in place
        // because the next round reads it as an index.
        if (step.starts_with(": ")) {
            step.remove_prefix(2);
        } else if (step.starts_with('.')) {
            step.remove_prefix(1);
        } else if (!step.starts_with('[')) {
            break;
        }
        rest = step;
    }
    message = std::string(rest);
}

// A reference is an object ({"ref": id}): a value without one fits a field wherever it is written.
bool HoldsNoObject(const Value& value) {
    // Arrays are searched at every depth: [1, [2, 3]] gives true, [1, {"ref": "door"}] gives
    // false. Plain values and empty arrays give true.
    if (value.is_object()) {
        return false;
    }
    if (value.is_array()) {
        for (const Value& element : value) {
            if (!HoldsNoObject(element)) {
                return false;
            }
        }
    }
    return true;
}

// Candidates for the spelling hint. Types without a factory are left out, since FindTypes would
// refuse them as well.
std::vector<std::string> AddableTypeNames() {
    std::vector<std::string> names;
    for (const TypeInfo* type : TypeRegistry::Global().Types()) {
        if (type->factory) {
            names.push_back(type->name);
        }
    }
    return names;
}

// Candidates for the hint on an unknown field. Fields without a setter are left out, because
// CheckFields would report those as read-only.
std::vector<std::string> SettableFieldNames(const TypeInfo& type) {
    std::vector<const FieldInfo*> fields;
    type.CollectFields(fields);
    std::vector<std::string> names;
    for (const FieldInfo* field : fields) {
        if (field->set) {
            names.push_back(field->name);
        }
    }
    return names;
}

} // namespace

// The order matters: CheckFields reads the types FindTypes stores. It runs even after type errors,
// so the fields of well-typed components are still checked.
void SceneValidator::Validate(SceneDescription& scene) {
    FindTypes(scene);
    CheckFields(scene);
}

void SceneValidator::FindTypes(SceneDescription& scene) {
    const TypeRegistry& registry = TypeRegistry::Global();
    for (SceneDescription::ObjectEntry& object : scene.objects) {
        for (SceneDescription::ComponentEntry& component : object.components) {
            const std::string where = JsonPointer::Child(component.pointer, "type");
            const TypeInfo* type = registry.Find(component.type);
            // No error branch stores a type, so CheckFields passes over that component and an
            // unknown type does not also produce an error for each of its fields.
            if (type == nullptr) {
                Report(scene, component.origin, where, object.Label(), "",
                       "unknown component type '" + component.type + "'" +
                           NameSuggestions::Hint(component.type, AddableTypeNames()));
            } else if (component.type == "Transform") {
                // Tested before the factory, so the author is told where to set the transform
                // rather than only that it cannot be added.
                Report(scene, component.origin, where, object.Label(), "",
                       "every object has a Transform already; set it through the object's \"transform\"");
            } else if (!type->factory) {
                Report(scene, component.origin, where, object.Label(), "",
                       component.type + " cannot be added from a scene file");
            } else {
                component.info = type;
            }
        }
    }
}

void SceneValidator::CheckFields(const SceneDescription& scene) {
    // One resolver serves the whole scene; only its scope changes from field to field.
    SceneIdResolver resolver(scene);
    // One scratch instance per type: a field write checks the value and touches nothing else.
    std::map<const TypeInfo*, std::unique_ptr<Component>> scratch;
    std::string error; // reused: most values fit, and an empty message allocates nothing
    // Instances of a prefab share its values: one that fitted its field and holds no reference is
    // not checked again (by component type and value, which also fix the field's name).
    std::set<std::pair<const TypeInfo*, const Value*>> fitted;
    for (const SceneDescription::ObjectEntry& object : scene.objects) {
        for (const SceneDescription::ComponentEntry& component : object.components) {
            if (component.info == nullptr) {
                continue;
            }
            // The lookup inserts an empty pointer for a type met for the first time, which the
            // next lines fill through the reference. Later components of the same type reuse that
            // instance, including whatever values were written to it before.
            std::unique_ptr<Component>& instance = scratch[component.info];
            if (!instance) {
                instance = component.info->factory();
            }
            for (const SceneDescription::FieldEntry& entry : component.fields) {
                // The key is the address of the value, not its content: two equal values written
                // in different places are each checked.
                if (fitted.count({component.info, entry.value}) != 0) {
                    continue;
                }
                // What an error names is spelt out only when there is one.
                const auto field = [&] { return component.type + "." + std::string(entry.name); };
                const FieldInfo* info = component.info->FindField(entry.name);
                if (info == nullptr) {
                    // A static field is looked up only to give a more exact reason than "no
                    // field"; it is refused either way.
                    const bool isStatic = component.info->FindStatic(entry.name) != nullptr;
                    Report(scene, entry.origin, scene.FieldPointer(component, entry), object.Label(), field(),
                           isStatic
                               ? "a static field cannot be set from a scene file"
                               : component.type + " has no field '" + std::string(entry.name) + "'" +
                                     NameSuggestions::Hint(entry.name, SettableFieldNames(*component.info)));
                    continue;
                }
                if (!info->set) {
                    Report(scene, entry.origin, scene.FieldPointer(component, entry), object.Label(), field(),
                           "the field is read-only");
                    continue;
                }
                // The string is shared by all fields, so an earlier message has to be cleared
                // before the setter runs.
                error.clear();
                // The scope has to be set before the write, because the setter resolves references
                // through this resolver and instances of one prefab can have different scopes.
                resolver.SetScope(entry.scope);
                if (!info->set(instance.get(), *entry.value, resolver, error)) {
                    std::string where = scene.FieldPointer(component, entry);
                    Descend(*entry.value, where, error);
                    Report(scene, component.origin, where, object.Label(), field(), error);
                } else if (HoldsNoObject(*entry.value)) {
                    fitted.emplace(component.info, entry.value);
                }
            }
        }
    }
}

void SceneValidator::Report(const SceneDescription& scene, int origin, std::string_view where,
                            std::string_view object, std::string_view field, std::string_view message) {
    // The origin is turned into both the file that holds the problem and what uses that file, so
    // an error inside a prefab can be traced to its use.
    errors_.AddIn(scene.FileOf(origin), scene.UsedBy(origin), where, object, field, message);
}
