/*
 * Resolves a script path to an object or to the value of a member. Text is split by ParsedPath,
 * the head picks a starting object or static field, and a loop then applies the segments one after
 * another to a PathTarget. Between segments that target stands for an object, a reference read as
 * the object it names, or a plain Value, and what a segment may do depends on which. The result is
 * built in a local and moved to `out` on success, so a failure changes nothing in `out` but
 * `missing`.
 */
#include "app/runner/ObjectPath.h"

#include "app/runner/ParsedPath.h"
#include "app/runner/TypeHeadCache.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>
#include <limits>

namespace {

// Searches depth first: an object's own components in order, then its children. An inactive or
// destroyed object cuts off its whole subtree.
Object* FindInTree(GameObject& object, const TypeInfo& type) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) {
        return nullptr;
    }
    for (const auto& component : object.components()) {
        const TypeInfo* info = TypeRegistry::Global().FindFor(*component);
        // A component whose type is not registered has no TypeInfo and is passed over. IsA also
        // accepts types derived from `type`.
        if (!component->IsDestroyed() && info != nullptr && info->IsA(type)) {
            return component.get();
        }
    }
    for (const auto& child : object.children()) {
        if (Object* found = FindInTree(*child, type)) {
            return found;
        }
    }
    return nullptr;
}

const TypeInfo* TypeOf(const Object& object) {
    return TypeRegistry::Global().FindFor(object);
}

// Reads `field` of `owner` (nullptr for a static field) into `at`: a reference as the object it
// names, with no Value built, anything else as its Value.
void ReadMember(Object* owner, const FieldInfo& field, PathTarget& at) {
    // staticField is left as it was, so the caller sets it after this call.
    at.object = owner;
    at.field = &field;
    at.reference = static_cast<bool>(field.getObject);
    if (at.reference) {
        at.named = field.getObject(owner);
        at.value.reset();
    } else {
        at.named = nullptr;
        at.value = field.get(owner);
    }
}

// Applies a `.name` segment to an object: its own field, a component by type, or a component's
// field. Returns false when nothing matches.
bool MemberOfObject(Object* object, const std::string& name, PathTarget& at) {
    // The order of lookups decides which match wins: the object's own field, a component by type,
    // a GameObject field when starting from a component, then fields of the other components. `at`
    // is written just before a return of true, so after a failure it still describes the starting
    // object.
    const TypeInfo* type = TypeOf(*object);
    if (type != nullptr) {
        if (const FieldInfo* field = type->FindField(name)) {
            ReadMember(object, *field, at);
            return true;
        }
    }
    GameObject* owner = dynamic_cast<GameObject*>(object);
    if (owner == nullptr) {
        // The cast relies on an Object being either a GameObject or a Component. A third kind of
        // Object would need its own branch here and in PathTarget::gameObject.
        owner = &static_cast<Component*>(object)->gameObject();
    }
    if (const TypeInfo* named = TypeRegistry::Global().Find(name)) {
        for (const auto& component : owner->components()) {
            const TypeInfo* info = TypeOf(*component);
            if (!component->IsDestroyed() && info != nullptr && info->IsA(*named)) {
                at = PathTarget{};
                at.object = component.get();
                return true;
            }
        }
    }
    const TypeInfo* gameObjectType = TypeRegistry::Global().Find("GameObject");
    // When the path stands on the GameObject itself, its own fields were tried at the top, so this
    // step is for paths that stand on a component.
    if (object != owner && gameObjectType != nullptr) {
        if (const FieldInfo* field = gameObjectType->FindField(name)) {
            ReadMember(owner, *field, at);
            return true;
        }
    }
    for (const auto& component : owner->components()) {
        const TypeInfo* info = TypeOf(*component);
        // The starting component is skipped because its fields were the first to be tried.
        if (component.get() == object || component->IsDestroyed() || info == nullptr) {
            continue;
        }
        if (const FieldInfo* field = info->FindField(name)) {
            ReadMember(component.get(), *field, at);
            return true;
        }
    }
    return false;
}

} // namespace

GameObject* PathTarget::gameObject() const {
    // For a reference member `object` is the owner of the member, so the object to report is
    // `named`.
    Object* target = reference ? named : object;
    if (value && value->is_null()) {
        return nullptr; // a reference member that names nothing
    }
    // A handle that no longer resolves gives nullptr here. A plain value, such as a number, leaves
    // `target` at the object that owns the member, which is null for a static field.
    if (value && value->is_object() && value->contains("handle")) {
        target = ObjectPath::FromReferenceValue(*value);
    }
    if (target == nullptr) {
        return nullptr;
    }
    if (auto* owner = dynamic_cast<GameObject*>(target)) {
        return owner;
    }
    return &static_cast<Component*>(target)->gameObject();
}

Object* ObjectPath::FromReferenceValue(const Value& value) {
    const auto found = value.is_object() ? value.find("handle") : value.end();
    // The shape is checked before the two reads below, which then meet nothing but unsigned
    // numbers that fit in 32 bits.
    if (found == value.end() || !IsHandle(*found)) {
        return nullptr;
    }
    const Value& slots = *found;
    ObjectHandle handle{slots[0].get<std::uint32_t>(), slots[1].get<std::uint32_t>()};
    return ObjectRegistry::Resolve(handle);
}

bool ObjectPath::IsHandle(const Value& handle) {
    const auto fits = [](const Value& part) {
        // [7, 2] passes, while [7] fails on its size and [4294967296, 0] fails because its first
        // number is one above the 32-bit maximum.
        return part.is_number_unsigned() &&
               part.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max();
    };
    return handle.is_array() && handle.size() == 2 && fits(handle[0]) && fits(handle[1]);
}

GameObject* ObjectPath::FindByScenePath(Engine& engine, std::string_view path) {
    if (path.empty() || path[0] != '/') {
        return nullptr;
    }
    // For "/Menu/Panel/Ok" this leaves "Menu/Panel/Ok": the slash is at 4, the root is "Menu" and
    // "Panel/Ok" is looked up below it. For "/Menu" there is no slash and the root itself is the
    // answer.
    path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    GameObject* found = nullptr;
    engine.scenes().ForEachLoadedScene([&](const Scene& scene) {
        // The callback cannot end the walk, so scenes after a match do nothing. A scene that has
        // the root but not the child does not stop the search in later scenes.
        if (found != nullptr) {
            return;
        }
        if (GameObject* root = scene.FindRoot(rootName)) {
            if (slash == std::string_view::npos) {
                found = root;
            } else if (Transform* child = root->transform().Find(path.substr(slash + 1))) {
                found = &child->gameObject();
            }
        }
    });
    return found;
}

Object* ObjectPath::FindFirstOfType(Engine& engine, const TypeInfo& type) {
    Object* found = nullptr;
    engine.scenes().ForEachLoadedScene([&](const Scene& scene) {
        for (const auto& root : scene.RootObjects()) {
            if (found == nullptr) {
                found = FindInTree(*root, type);
            }
        }
    });
    return found;
}

bool ObjectPath::Resolve(Engine& engine, std::string_view path, PathTarget& out, std::string& error,
                         TypeHeadCache* heads) {
    // Cleared here as well, because a failed parse returns before the other overload gets to clear
    // it.
    out.missing = false;
    ParsedPath parsed;
    return ParsedPath::Parse(path, parsed, error) &&
           Resolve(engine, parsed, out, error, heads, PathEnd::Value);
}

// `path` must come from a successful Parse, which makes sure that the head is not empty. Failures
// that a later frame may cure set `missing`; an unknown type, an unknown member or a bad index
// leaves it false.
bool ObjectPath::Resolve(Engine& engine, const ParsedPath& path, PathTarget& out, std::string& error,
                         TypeHeadCache* heads, PathEnd end) {
    out.missing = false;
    const std::string& head = path.head;
    const std::vector<PathSegment>& segments = path.segments;
    PathTarget at;
    std::size_t next = 0;
    if (head[0] == '@') {
        at.object = FindByScenePath(engine, std::string_view(head).substr(1));
        if (at.object == nullptr) {
            out.missing = true;
            error = "no object at " + head.substr(1);
            return false;
        }
    } else {
        const TypeInfo* type = TypeRegistry::Global().Find(head);
        if (type == nullptr) {
            error = "unknown type " + head;
            return false;
        }
        // A static field is tried before looking for an instance, so `Type.field` works with no
        // such object in the scenes. The segment is then used up and the loop starts at 1.
        if (!segments.empty() && !segments[0].index) {
            if (const FieldInfo* field = type->FindStatic(segments[0].name)) {
                ReadMember(nullptr, *field, at);
                at.staticField = true;
                next = 1;
            }
        }
        if (!at.staticField) {
            at.object = heads != nullptr ? heads->Find(engine, *type) : FindFirstOfType(engine, *type);
            if (at.object == nullptr) {
                out.missing = true;
                error = "no " + head + " on an active object";
                return false;
            }
        }
    }
    for (; next < segments.size(); ++next) {
        const PathSegment& segment = segments[next];
        // Built only for a message: the path up to this segment.
        const auto soFar = [&] { return path.text.substr(0, segment.position); };
        // The branches for references and values either turn `at` into a plain object and go on to
        // MemberOfObject below, or step inside the value and continue with the next segment.
        if (at.reference) {
            // A reference read as what it names leads on only through a member of a live object.
            if (segment.index) {
                error = soFar() + " is not an array (or [" + segment.name + "] is not an index)";
                return false;
            }
            if (at.named == nullptr) {
                out.missing = true;
                error = soFar() + " is none";
                return false;
            }
            // Saved before `at` is reset, since the reset clears the pointer too.
            Object* named = at.named;
            at = PathTarget{};
            at.object = named;
        } else if (at.value) {
            Value& value = *at.value;
            // Tested before the lookup of value members, so a name after a live reference is
            // sought on the object it names, not among the reference's own keys such as "handle".
            if (Object* named = FromReferenceValue(value); named != nullptr && !segment.index) {
                at = PathTarget{};
                at.object = named;
            } else if (value.is_object() && value.contains("ref") && !segment.index) {
                out.missing = true;
                error = soFar() + " is a reference to a destroyed object";
                return false;
            } else if (value.is_null() && !segment.index) {
                out.missing = true;
                error = soFar() + " is none";
                return false;
            } else if (segment.index) {
                char* end = nullptr;
                const long index = std::strtol(segment.name.c_str(), &end, 10);
                // For [2x] strtol stops at the x, so *end is not the terminator and the segment is
                // refused. Empty brackets were already turned down by Parse.
                if (*end != '\0' || !value.is_array()) {
                    error = soFar() + " is not an array (or [" + segment.name + "] is not an index)";
                    return false;
                }
                // With 3 elements, 0 to 2 pass; [3] and [-1] end here.
                if (index < 0 || static_cast<std::size_t>(index) >= value.size()) {
                    error = soFar() + " has " + std::to_string(value.size()) + " elements; [" + segment.name +
                            "] is out of range";
                    return false;
                }
                // Copied to a local first because `value` refers into at.value, which the next
                // line replaces.
                Value element = value[static_cast<std::size_t>(index)];
                at.value = std::move(element);
                // An element is not a direct field of the object, so `field` is cleared while
                // `object` goes on naming the owner.
                at.field = nullptr;
                continue;
            } else if (value.is_object() && value.contains(segment.name)) {
                Value member = value[segment.name];
                at.value = std::move(member);
                at.field = nullptr;
                continue;
            } else {
                error = soFar() + " has no member " + segment.name;
                return false;
            }
        }
        if (segment.index) {
            error = soFar() + " is an object, not an array";
            return false;
        }
        // at.object is not null here: the head was found, or a reference was checked before it was
        // followed. It is passed as a pointer copy, so writing to `at` inside the call does not
        // disturb it.
        if (!MemberOfObject(at.object, segment.name, at)) {
            const TypeInfo* type = TypeOf(*at.object);
            error = soFar() + " (" + (type ? type->name : std::string("object")) + ") has no member " +
                    segment.name;
            return false;
        }
    }
    // A final reference is turned into its Value this late so that references passed through on
    // the way never have one built. `field` is set whenever `reference` is, as ReadMember sets
    // both.
    if (at.reference && end == PathEnd::Value) {
        at.value = at.field->get(at.object);
        at.reference = false;
        at.named = nullptr;
    }
    out = std::move(at);
    return true;
}

bool ObjectPath::ResolveGameObject(Engine& engine, std::string_view path, GameObject*& out,
                                   std::string& error) {
    PathTarget target;
    ParsedPath parsed;
    // PathEnd::Object spares building a Value, since just the named object is wanted. `out` is
    // left alone when parsing or resolving fails, but becomes nullptr when the path names none.
    if (!ParsedPath::Parse(path, parsed, error) ||
        !Resolve(engine, parsed, target, error, nullptr, PathEnd::Object)) {
        return false;
    }
    out = target.gameObject();
    if (out == nullptr) {
        error = std::string(path) + " is none";
        return false;
    }
    return true;
}
