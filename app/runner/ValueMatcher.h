#pragma once
// ValueMatcher: reads the values that scripts write and compares values as the game would:
// numbers within 1e-4, an enum equal to its name or its number, a reference equal to none
// once its target is destroyed, texts exactly, arrays element by element.

#include "app/runner/ScriptLine.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

#include <string>

class Engine;

class ValueMatcher {
public:
    /// A script word as a value: true/false, a number, none/null, a quoted text, a bare word
    /// (a text, e.g. an enum name), a JSON array or object, or a reference (@/path, found in the
    /// scenes of `engine`).
    static bool Parse(Engine& engine, const ScriptWord& word, Value& out, std::string& error);
    static bool Matches(const Value& actual, const Value& expected, const EnumInfo* enumInfo = nullptr);
    /// The value as one line of JSON, references shown by path.
    static std::string Show(const Value& value);
    /// The value as one line of JSON; bytes of a text that are not UTF-8 shown as U+FFFD.
    static std::string Dump(const Value& value);
};
