#pragma once
// RefResolver: turns a reference value into an object. The scene builder resolves scene-file ids;
// the validator checks them against the file without building anything (object stays null); the
// scenario runner resolves run-time handles.

#include "engine/reflect/Value.h"

#include <string>

class Object;
struct TypeInfo;

struct RefResult {
    bool ok = false;
    Object* object = nullptr;       // null while validating, or for a none reference
    const TypeInfo* type = nullptr; // the type of what was named (component type, or GameObject)
};

class RefResolver {
public:
    virtual ~RefResolver() = default;
    /// `expected` is the type the field wants (nullptr: any object). On failure, returns !ok and
    /// fills `error` with what was wrong.
    virtual RefResult Resolve(const Value& reference, const TypeInfo* expected, std::string& error) const = 0;
};
