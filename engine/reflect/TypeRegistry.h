#pragma once
// TypeRegistry: every reflected type of the engine, the SDK stand-ins and the game, by name.
// Scene files, designer events, Invoke, timeline signals and scenario scripts all go through it.
// Registration happens once at start-up (RegisterEngineTypes and the layers above it, each a
// list of the classes' own static Reflect functions);
// registering the same name twice keeps the first and reports the second.

#include "engine/reflect/RecordInfo.h"
#include "engine/reflect/TypeInfo.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

template <class T>
class TypeBuilder;
template <class T>
class RecordBuilder;

class TypeRegistry {
public:
    static TypeRegistry& Global();

    /// Registers T under `name`, deriving the base's fields and operations from `baseName`.
    template <class T>
    TypeBuilder<T> Add(std::string name, std::string_view baseName = "Component");
    /// Registers an enumeration with its value names.
    template <class T>
    void Enum(std::string name, std::vector<std::pair<std::string, int>> values);
    template <class T>
    RecordBuilder<T> Record(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    /// The registered type of an object's dynamic type, or of its nearest registered base.
    const TypeInfo* FindFor(const Object& object) const;
    const EnumInfo* FindEnum(std::string_view name) const;
    std::vector<const TypeInfo*> Types() const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    /// Calls an operation by name; installed as the engine's operation dispatcher.
    static bool Dispatch(Object& target, std::string_view operation, const EventArgument& argument);
    static ArgKind KindOf(const EventArgument& argument);

private:
    TypeInfo& Create(std::string name, std::type_index cppType, std::string_view baseName);
    const TypeInfo* NearestRegisteredBase(const Object& object) const;

    std::deque<TypeInfo> types_; // deque: registered infos never move
    std::deque<TypeInfo> discarded_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byCppType_;
    // Unregistered dynamic types seen so far and the registered base each one resolved to.
    mutable std::map<std::type_index, const TypeInfo*> nearestBase_;
    std::deque<EnumInfo> enums_;
    std::deque<RecordInfo> records_;
};

#include "engine/reflect/TypeBuilder.h"

template <class T>
TypeBuilder<T> TypeRegistry::Add(std::string name, std::string_view baseName) {
    TypeInfo& info = Create(std::move(name), typeid(T), baseName);
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> &&
                  !std::is_abstract_v<T>) {
        info.factory = [] { return std::unique_ptr<Component>(Component::Make<T>()); };
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        info.isInstance = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
    }
    TypeSlot<T>::info = &info;
    return TypeBuilder<T>(info);
}

template <class T>
void TypeRegistry::Enum(std::string name, std::vector<std::pair<std::string, int>> values) {
    enums_.push_back(EnumInfo{std::move(name), std::move(values)});
    EnumSlot<T>::info = &enums_.back();
}

template <class T>
RecordBuilder<T> TypeRegistry::Record(std::string name) {
    records_.push_back(RecordInfo{std::move(name), {}});
    RecordSlot<T>::info = &records_.back();
    return RecordBuilder<T>(records_.back());
}
