#include "app/runner/ValueMatcher.h"

#include "app/runner/ObjectPath.h"
#include "engine/reflect/Codec.h"

#include <cmath>
#include <cstdlib>

bool ValueMatcher::Parse(Engine& engine, const ScriptWord& word, Value& out, std::string& error) {
    const std::string& text = word.text;
    if (word.quoted) {
        out = text;
        return true;
    }
    if (text == "true" || text == "false") {
        out = text == "true";
        return true;
    }
    if (text == "none" || text == "null") {
        out = nullptr;
        return true;
    }
    if (!text.empty() && (text[0] == '[' || text[0] == '{')) {
        out = Value::parse(text, nullptr, false);
        if (out.is_discarded()) {
            error = "not valid JSON: " + text;
            return false;
        }
        return true;
    }
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (!text.empty() && *end == '\0') {
        const bool whole = text.find_first_of(".eE") == std::string::npos;
        out = whole ? Value(static_cast<long long>(number)) : Value(number);
        return true;
    }
    if (!text.empty() && text[0] == '@') {
        PathTarget target;
        if (!ObjectPath::Resolve(engine, text, target, error)) {
            return false;
        }
        out = target.value ? *target.value : reflect_detail::EncodeReference(target.object);
        return true;
    }
    out = text;
    return true;
}

namespace {
bool SameReference(const Value& actual, const Value& expected) {
    Object* a = ObjectPath::FromReferenceValue(actual);
    Object* b = ObjectPath::FromReferenceValue(expected);
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    if (a == b) {
        return true;
    }
    // A component and its object name the same thing for a script.
    auto owner = [](Object* o) -> Object* {
        auto* component = dynamic_cast<Component*>(o);
        return component ? &component->gameObject() : o;
    };
    return owner(a) == owner(b);
}
} // namespace

bool ValueMatcher::Matches(const Value& actual, const Value& expected, const EnumInfo* enumInfo) {
    if (actual.is_object() && actual.contains("handle")) {
        if (expected.is_null()) {
            return ObjectPath::FromReferenceValue(actual) == nullptr;
        }
        if (expected.is_object() && expected.contains("handle")) {
            return SameReference(actual, expected);
        }
        if (expected.is_string()) {
            return actual["ref"] == expected;
        }
        return false;
    }
    if (actual.is_number() && expected.is_number()) {
        return std::fabs(actual.get<double>() - expected.get<double>()) <= 1e-4;
    }
    if (enumInfo != nullptr && actual.is_string() && expected.is_number_integer()) {
        int number = 0;
        return enumInfo->ValueOf(actual.get<std::string>(), number) && number == expected.get<int>();
    }
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size()) {
            return false;
        }
        for (std::size_t i = 0; i < actual.size(); ++i) {
            if (!Matches(actual[i], expected[i], enumInfo)) {
                return false;
            }
        }
        return true;
    }
    if (actual.is_object() && expected.is_object()) {
        for (const auto& [key, member] : expected.items()) {
            if (!actual.contains(key) || !Matches(actual[key], member, nullptr)) {
                return false;
            }
        }
        return true;
    }
    return actual == expected;
}

std::string ValueMatcher::Show(const Value& value) {
    if (value.is_object() && value.contains("handle")) {
        return ObjectPath::FromReferenceValue(value) == nullptr ? "none" : value["ref"].dump();
    }
    return value.dump();
}
