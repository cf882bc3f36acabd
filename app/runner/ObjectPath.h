#pragma once
// ObjectPath: how scenario scripts name things.
//   Type                 the first component of that registered type on an active object
//   Type.staticField     a static field of a game class
//   @/Root/Child         an object by its scene path (found even when inactive)
//   REF.member           a field or property; references lead on to what they name,
//                        arrays take [i], value records chain (.member)
// On an object, `.Name` may also name one of its components by type, and a member that is not
// the object's own is looked up on its components in order.

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Engine;
class GameObject;
class Object;
class ParsedPath;
class TypeHeadCache;

/// What a caller reads of a path that ends at a reference member: its Value (as written out by
/// print and compared by expect value), or only the object it names.
enum class PathEnd { Value, Object };

struct PathTarget {
    Object* object = nullptr;         // the object the path ends at (or whose member it ends at)
    std::optional<Value> value;       // set when the path ends at a member (but see `reference`)
    const FieldInfo* field = nullptr; // the member's field, when it is a direct field of `object`
    bool staticField = false;
    /// Set instead of `value` when the path ends at a reference member read with PathEnd::Object:
    /// `named` is the object it names, or nullptr for none.
    bool reference = false;
    Object* named = nullptr;
    /// Set when Resolve fails because what the path names is not there now (no such object,
    /// none, destroyed) rather than because the path itself is wrong.
    bool missing = false;

    /// The GameObject the path ends at: the object itself, a component's object, or the
    /// object a reference value names.
    GameObject* gameObject() const;
};

class ObjectPath {
public:
    /// Follows `path` in the scenes of `engine`; false with `error` set (and `out.missing` when
    /// the path is sound but names nothing that exists).
    /// A type head is looked up through `heads` when one is given (a check repeated every frame).
    static bool Resolve(Engine& engine, std::string_view path, PathTarget& out, std::string& error,
                        TypeHeadCache* heads = nullptr);
    /// As above, for a path parsed before; `end` says how a final reference member is read.
    static bool Resolve(Engine& engine, const ParsedPath& path, PathTarget& out, std::string& error,
                        TypeHeadCache* heads, PathEnd end);
    /// The GameObject a path ends at (see PathTarget::gameObject); false with `error` set when the
    /// path fails or names none.
    static bool ResolveGameObject(Engine& engine, std::string_view path, GameObject*& out,
                                  std::string& error);
    /// The object a run-time reference value names, or nullptr.
    static Object* FromReferenceValue(const Value& value);
    /// True when `handle` is a reference value's [slot, generation]: two whole numbers of 32 bits.
    static bool IsHandle(const Value& handle);
    static GameObject* FindByScenePath(Engine& engine, std::string_view path);
    /// The first component of `type` (or a type derived from it) on an active object.
    static Object* FindFirstOfType(Engine& engine, const TypeInfo& type);
};
