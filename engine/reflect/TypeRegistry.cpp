/*
 * Stores reflected types and resolves them by name or by an object's dynamic type. Create files
 * each new type under both keys; Dispatch goes from object to type through FindFor, then picks the
 * overload by name and argument kind and calls it. Bases are linked at the moment of registration,
 * so a base must be registered before the types that name it.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/OperationDispatcher.h"

#include <typeinfo>

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    // The function-local static makes the installation run once, on the first call of Global.
    static const bool installed = [] {
        OperationDispatcher::Install(&TypeRegistry::Dispatch);
        return true;
    }();
    (void)installed;
    return registry;
}

TypeInfo& TypeRegistry::Create(std::string name, std::type_index cppType, std::string_view baseName) {
    if (auto existing = byName_.find(name); existing != byName_.end()) {
        Log::Error("Reflect", "type " + name + " is registered twice; the first registration is kept");
        discarded_.emplace_back(); // the second registration fills a type nobody can find
        return discarded_.back();
    }
    // The deque keeps this reference, and the pointers stored in the maps below, valid as more
    // types are added.
    types_.emplace_back();
    TypeInfo& info = types_.back();
    info.name = std::move(name);
    info.cppType = cppType;
    if (!baseName.empty()) {
        info.base = Find(baseName);
        // An unknown base is reported but the type is still registered, with a null base and so no
        // inherited fields or operations.
        if (info.base == nullptr) {
            Log::Error("Reflect",
                       "type " + info.name + " names an unregistered base " + std::string(baseName));
        }
    }
    byName_.emplace(info.name, &info);
    // emplace does not overwrite: a C++ type registered under two names resolves through FindFor
    // to the first.
    byCppType_.emplace(cppType, &info);
    nearestBase_.clear(); // a new type may be nearer for a subclass looked up before
    return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindFor(const Object& object) const {
    // typeid on the reference gives the object's dynamic type, so a registered subclass is found
    // directly.
    auto it = byCppType_.find(typeid(object));
    if (it != byCppType_.end()) {
        return it->second;
    }
    auto seen = nearestBase_.find(typeid(object));
    if (seen == nearestBase_.end()) {
        // A null result is kept too, so a type without a registered base is not scanned again
        // until Create clears the cache.
        seen = nearestBase_.emplace(typeid(object), NearestRegisteredBase(object)).first;
    }
    return seen->second;
}

namespace {

// Counts the links up to the root: 0 for a type without a base, 2 for one with a base and a
// grandbase.
int Depth(const TypeInfo& type) {
    int depth = 0;
    for (const TypeInfo* base = type.base; base != nullptr; base = base->base) {
        ++depth;
    }
    return depth;
}

} // namespace

// The deepest registered type the object derives from; the first registered wins a tie.
const TypeInfo* TypeRegistry::NearestRegisteredBase(const Object& object) const {
    const TypeInfo* nearest = nullptr;
    // Below every real depth, so that a matching root type at depth 0 can still be chosen.
    int nearestDepth = -1;
    for (const TypeInfo& type : types_) {
        // isInstance is empty for types not derived from Object, and calling an empty
        // std::function throws, hence the test first.
        if (type.isInstance && type.isInstance(object) && Depth(type) > nearestDepth) {
            nearest = &type;
            nearestDepth = Depth(type);
        }
    }
    return nearest;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
    for (const EnumInfo& info : enums_) {
        if (info.name == name) {
            return &info;
        }
    }
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo& info : types_) {
        out.push_back(&info);
    }
    return out;
}

ArgKind TypeRegistry::KindOf(const EventArgument& argument) {
    // The numbers follow the order of EventArgument's alternatives, so reordering those means
    // changing these cases too.
    switch (argument.index()) {
    case 1:
        return ArgKind::Bool;
    case 2:
        return ArgKind::Int;
    case 3:
        return ArgKind::Float;
    case 4:
        return ArgKind::String;
    case 5:
        return ArgKind::Object;
    default:
        return ArgKind::None;
    }
}

bool TypeRegistry::Dispatch(Object& target, std::string_view operation, const EventArgument& argument) {
    const TypeInfo* type = Global().FindFor(target);
    // An unregistered type and an operation that does not fit both end as null here and share one
    // error path; the message tells them apart.
    const OperationInfo* found = type ? type->FindOperation(operation, KindOf(argument)) : nullptr;
    if (found == nullptr) {
        Log::Error("Reflect", "cannot call " + std::string(operation) + " on " + target.Name() + " (" +
                                  (type ? type->name : std::string("unregistered type")) +
                                  "): no such operation for that argument");
        return false;
    }
    found->call(target, argument);
    return true;
}
