#pragma once
// TypeInfo: what the engine knows of one reflected type: its name, base, factory, fields,
// static fields, operations and static operations. Built through TypeBuilder; held by TypeRegistry.

#include "engine/core/EventArgument.h"
#include "engine/reflect/RefResolver.h"
#include "engine/reflect/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

class Component;
class Object;
struct EnumInfo;

enum class ArgKind { None, Bool, Int, Float, String, Object };

struct FieldInfo {
    std::string name;
    std::string expected;               // what a value must look like, for error messages
    const EnumInfo* enumInfo = nullptr; // set for enum fields (and arrays of them)
    bool isStatic = false;
    std::function<Value(const Object* self)> get;
    /// Set for reference fields only: the object the reference names now (nullptr for none or a
    /// destroyed target), read without building a Value.
    std::function<Object*(const Object* self)> getObject;
    /// Null for read-only fields. Returns false with `error` set when the value does not fit.
    std::function<bool(Object* self, const Value& value, const RefResolver& refs, std::string& error)> set;
};

struct OperationInfo {
    std::string name;
    ArgKind argument = ArgKind::None;
    const TypeInfo* argumentType = nullptr; // for object arguments: the wanted type, if any
    std::function<void(Object& self, const EventArgument& argument)> call;
};

/// An operation of the class itself (a static function): scripts call it without an object.
struct StaticOperationInfo {
    std::string name;
    ArgKind argument = ArgKind::None;
    const TypeInfo* argumentType = nullptr;
    std::function<void(const EventArgument& argument)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> factory; // empty: cannot be added from a scene
    /// True when an object is of this type or derives from it (empty for non-object types).
    std::function<bool(const Object& object)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<FieldInfo> statics;
    std::vector<OperationInfo> operations;
    std::vector<StaticOperationInfo> staticOperations;

    /// Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const FieldInfo* FindStatic(std::string_view fieldName) const;
    /// The overload of `operationName` that takes `argument`; nullptr when there is none.
    const OperationInfo* FindOperation(std::string_view operationName, ArgKind argument) const;
    bool HasOperation(std::string_view operationName) const;
    /// As FindOperation, among the static operations.
    const StaticOperationInfo* FindStaticOperation(std::string_view operationName, ArgKind argument) const;
    bool HasStaticOperation(std::string_view operationName) const;
    bool IsA(const TypeInfo& other) const;
    /// Every field, bases first.
    void CollectFields(std::vector<const FieldInfo*>& out) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;

    const std::string* NameOf(int value) const;
    bool ValueOf(std::string_view valueName, int& out) const;
    std::string Describe() const;
};
