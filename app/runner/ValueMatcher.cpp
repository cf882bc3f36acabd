/*
 * Turns script words into values, compares values and prints them. Parse tries the forms of a word
 * in a fixed order, with plain text as what is left when no other form fits. Matches goes by the
 * shape of the actual value and calls itself for arrays and objects. References are looked up
 * through ObjectPath at each comparison, so the answer follows what is alive at that moment.
 * Nothing is kept between calls.
 */
#include "app/runner/ValueMatcher.h"

#include "app/runner/ObjectPath.h"
#include "engine/reflect/Codec.h"
#include "engine/sceneio/JsonText.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// -2^63: a whole number the store and the codec can hold is at least this and below its negation.
constexpr double kLowestWhole = static_cast<double>(std::numeric_limits<long long>::min());

// The first {"handle": ...} in `value` that names no slot and generation; nullptr when none does.
// Depth is bounded by the JSON reader.
const Value* MalformedReference(const Value& value) {
    if (value.is_object()) {
        const auto handle = value.find("handle");
        if (handle != value.end() && !ObjectPath::IsHandle(*handle)) {
            // The result points into `value`, so it lasts only as long as that value is left
            // unchanged.
            return &value;
        }
    }
    if (value.is_structured()) {
        for (const Value& member : value) {
            if (const Value* bad = MalformedReference(member)) {
                return bad;
            }
        }
    }
    return nullptr;
}

} // namespace

bool ValueMatcher::Parse(Engine& engine, const ScriptWord& word, Value& out, std::string& error) {
    const std::string& text = word.text;
    // Quotes are tested first, so "true", "12" and "@/Car" in quotes stay texts.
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
        std::string where;
        std::string reason;
        if (!JsonText::Parse(text, out, where, reason)) {
            error = "not valid JSON (" + where + ": " + reason + "): " + text;
            return false;
        }
        if (const Value* bad = MalformedReference(out)) {
            error = "a reference is {\"handle\": [slot, generation]} of two whole numbers, got " + Dump(*bad);
            return false;
        }
        return true;
    }
    // The whole word must be used up: 12abc is no number and ends as text. strtod also knows inf
    // and nan, so these bare words are refused below instead of becoming texts.
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (!text.empty() && *end == '\0') {
        // 5 becomes a whole number, while 5.0 and 1e3 become floating-point ones.
        const bool whole = text.find_first_of(".eE") == std::string::npos;
        if (!std::isfinite(number)) {
            error = text + " is not a finite number";
            return false;
        }
        // Tested before the cast, which is undefined outside the range of long long. The upper end
        // is exclusive: 9223372036854775808 is 2^63 and is refused.
        if (whole && !(number >= kLowestWhole && number < -kLowestWhole)) {
            error = text + " is out of range for a whole number";
            return false;
        }
        out = whole ? Value(static_cast<long long>(number)) : Value(number);
        return true;
    }
    if (!text.empty() && text[0] == '@') {
        PathTarget target;
        if (!ObjectPath::Resolve(engine, text, target, error)) {
            return false;
        }
        // A path that ends at a member gives that member's value; one that ends at an object gives
        // a reference to it.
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
        // True only when both are null: two references without a live target match, a live one and
        // a dead one do not.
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
    // Comes before the general object case below, which would otherwise compare references key by
    // key.
    if (actual.is_object() && actual.contains("handle")) {
        if (expected.is_null()) {
            return ObjectPath::FromReferenceValue(actual) == nullptr;
        }
        if (expected.is_object() && expected.contains("handle")) {
            return SameReference(actual, expected);
        }
        if (expected.is_string()) {
            const auto ref = actual.find("ref");
            // A text is compared with the path stored in the reference, character by character.
            return ref != actual.end() && *ref == expected;
        }
        return false;
    }
    if (actual.is_number() && expected.is_number()) {
        // A float holding 0.1 reads as about 0.10000000149 in double, which exact comparison would
        // tell apart from 0.1.
        return std::fabs(actual.get<double>() - expected.get<double>()) <= 1e-4;
    }
    if (enumInfo != nullptr && actual.is_string() && expected.is_number_integer()) {
        int number = 0;
        // A name that the enum does not know matches no number. Name against name is left to the
        // plain comparison at the end.
        return enumInfo->ValueOf(actual.get<std::string>(), number) && number == expected.get<int>();
    }
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size()) {
            return false;
        }
        for (std::size_t i = 0; i < actual.size(); ++i) {
            // The enum goes along, so an array of enum names can be compared with numbers.
            if (!Matches(actual[i], expected[i], enumInfo)) {
                return false;
            }
        }
        return true;
    }
    if (actual.is_object() && expected.is_object()) {
        for (const auto& [key, member] : expected.items()) {
            // Only the expected keys count: {"x": 1, "y": 2} matches an expected {"x": 1}, but not
            // the other way round. The enum is dropped, as it says nothing about the members.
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
        const auto ref = value.find("ref");
        // A live reference that carries no path also shows as none.
        return ObjectPath::FromReferenceValue(value) == nullptr || ref == value.end() ? "none" : Dump(*ref);
    }
    return Dump(value);
}

std::string ValueMatcher::Dump(const Value& value) {
    // A text of the store or the game may hold bytes that are not UTF-8: shown, not thrown.
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}
