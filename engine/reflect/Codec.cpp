/*
 * Does the part of the Value conversion that needs no template parameter: numbers, vectors,
 * colours, references, event arguments and events. The Codec<T> branches call into it and word the
 * errors for numbers and vectors themselves, so those two decoders only answer true or false.
 * Events build on the argument functions, and both rely on EncodeReference one way and the
 * caller's RefResolver the other. Decoding an event checks every binding before the target event
 * changes.
 */
#include "engine/reflect/Codec.h"

#include "engine/reflect/TypeRegistry.h"

namespace reflect_detail {

// Shortens the dumped value for error messages: 60 bytes pass unchanged, while 61 become the first
// 57 plus three dots, so the result never exceeds 60.
std::string Describe(const Value& value) {
    if (value.is_null()) {
        return "null";
    }
    std::string text = value.dump();
    if (text.size() > 60) {
        text = text.substr(0, 57) + "...";
    }
    return text;
}

// Takes integers as well as fractions, since is_number covers both; out keeps its old value on
// failure.
bool DecodeNumber(const Value& value, double& out, std::string&) {
    if (!value.is_number()) {
        return false;
    }
    out = value.get<double>();
    return true;
}

namespace {
// Returns -1 for a character that is no hex digit, which lets HexColour check the whole text
// first.
int HexDigit(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

bool HexColour(const std::string& text, float* out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    // All digits are checked before the first write, so a bad text leaves out untouched and -1
    // can't reach the sum below.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (HexDigit(text[i]) < 0) {
            return false;
        }
    }
    const int channels = text.size() == 9 ? 4 : 3;
    for (int c = 0; c < channels; ++c) {
        // Skips the '#' and two digits per earlier channel. For "#ff8000", c = 1 gives at = 3, so
        // "80" becomes 8 * 16 + 0 = 128, then 128 / 255, about 0.502.
        const std::size_t at = 1 + 2 * static_cast<std::size_t>(c);
        out[c] = static_cast<float>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1])) / 255.0f;
    }
    if (channels == 3) {
        out[3] = 1.0f;
    }
    return true;
}
} // namespace

// With colour set, out needs room for four floats even when the input has three channels, because
// a missing alpha is filled in.
bool DecodeVector(const Value& value, float* out, int count, bool colour, std::string&) {
    if (colour && value.is_string()) {
        return HexColour(value.get_ref<const std::string&>(), out);
    }
    if (!value.is_array()) {
        return false;
    }
    const Value::array_t& elements = value.get_ref<const Value::array_t&>();
    const bool rgbWithoutAlpha = colour && elements.size() == 3;
    if (elements.size() != static_cast<std::size_t>(count) && !rgbWithoutAlpha) {
        return false;
    }
    for (const Value& element : elements) {
        if (!element.is_number()) {
            return false;
        }
        *out++ = element.get<float>();
    }
    // The loop has moved out past the three colour numbers, so it now points at alpha, which
    // defaults to opaque.
    if (rgbWithoutAlpha) {
        *out = 1.0f;
    }
    return true;
}

const TypeInfo* TypeOfObject(const Object& object) {
    return TypeRegistry::Global().FindFor(object);
}

Value EncodeReference(const Object* object) {
    if (object == nullptr) {
        return Value(nullptr);
    }
    // An object that is no GameObject is taken to be a Component, and the static_cast below
    // doesn't check that. The path names the owning GameObject; "type" tells a component apart
    // from it.
    const GameObject* owner = dynamic_cast<const GameObject*>(object);
    if (owner == nullptr) {
        owner = &static_cast<const Component*>(object)->gameObject();
    }
    const TypeInfo* type = TypeOfObject(*object);
    return Value{{"ref", owner->Path()},
                 {"type", type ? type->name : std::string("Object")},
                 {"handle", Value::array({object->Handle().slot, object->Handle().generation})}};
}

// The JSON form picks the kind: 5 is Int, 5.0 is Float, and null is None, as if no argument were
// given. References resolve with no wanted type, because the operation isn't known here.
bool DecodeArgument(const Value& value, const RefResolver& refs, EventArgument& out, ArgKind& kind,
                    std::string& error) {
    if (value.is_null()) {
        out = std::monostate{};
        kind = ArgKind::None;
    } else if (value.is_boolean()) {
        out = value.get<bool>();
        kind = ArgKind::Bool;
    } else if (value.is_number_integer()) {
        out = value.get<int>();
        kind = ArgKind::Int;
    } else if (value.is_number_float()) {
        out = value.get<float>();
        kind = ArgKind::Float;
    } else if (value.is_string()) {
        out = value.get<std::string>();
        kind = ArgKind::String;
    } else if (value.is_object() && value.contains("ref")) {
        RefResult result = refs.Resolve(value, nullptr, error);
        if (!result.ok) {
            return false;
        }
        out = Ref<Object>(result.object);
        kind = ArgKind::Object;
    } else {
        error = "an argument is true, false, a number, a text or a reference; got " + Describe(value);
        return false;
    }
    return true;
}

// The case numbers are positions in the EventArgument variant, so a change to the order of its
// alternatives must be matched here. Index 0, the empty argument, falls to default.
Value EncodeArgument(const EventArgument& argument) {
    switch (argument.index()) {
    case 1:
        return std::get<bool>(argument);
    case 2:
        return std::get<int>(argument);
    case 3:
        return std::get<float>(argument);
    case 4:
        return std::get<std::string>(argument);
    case 5:
        return EncodeReference(std::get<Ref<Object>>(argument).Get());
    default:
        return Value(nullptr);
    }
}

bool DecodeEvent(const Value& value, const RefResolver& refs, Event& out, std::string& error) {
    if (!value.is_array()) {
        error = "expected " + Codec<Event>::Expected() + ", got " + Describe(value);
        return false;
    }
    std::vector<EventBinding> bindings;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Value& item = value[i];
        const std::string at = "[" + std::to_string(i) + "]";
        // The contains tests must come first: item is const, and operator[] on a const object must
        // not be given an absent key.
        if (!item.is_object() || !item.contains("target") || !item.contains("operation") ||
            !item["operation"].is_string()) {
            error = at + ": expected {\"target\": reference, \"operation\": name}, got " + Describe(item);
            return false;
        }
        // Rejecting extra members catches a misspelt "argument", which would otherwise be dropped
        // without a word.
        for (const auto& [key, member] : item.items()) {
            if (key != "target" && key != "operation" && key != "argument") {
                error = at + ": unknown binding member '" + key + "'";
                return false;
            }
        }
        RefResult target = refs.Resolve(item["target"], nullptr, error);
        if (!target.ok) {
            error = at + ".target: " + error;
            return false;
        }
        EventBinding binding;
        binding.operation = item["operation"].get<std::string>();
        ArgKind kind = ArgKind::None;
        if (item.contains("argument") &&
            !DecodeArgument(item["argument"], refs, binding.argument, kind, error)) {
            error = at + ".argument: " + error;
            return false;
        }
        // Without a known target type the operation can't be checked, and the binding is accepted
        // as it stands. Otherwise FindOperation must find an overload for kind; HasOperation only
        // picks the wording of the error.
        if (target.type != nullptr && target.type->FindOperation(binding.operation, kind) == nullptr) {
            error = at + ": " + target.type->name +
                    (target.type->HasOperation(binding.operation) ? " has no overload of "
                                                                  : " has no operation ") +
                    binding.operation + (kind == ArgKind::None ? "" : " taking that argument");
            return false;
        }
        binding.target = Ref<Object>(target.object);
        bindings.push_back(std::move(binding));
    }
    out.persistent = std::move(bindings);
    return true;
}

Value EncodeEvent(const Event& event) {
    Value out = Value::array();
    for (const EventBinding& binding : event.persistent) {
        Value item{{"target", EncodeReference(binding.target.Get())}, {"operation", binding.operation}};
        // An empty argument is left out, and DecodeEvent reads the absent member back as
        // ArgKind::None.
        if (binding.argument.index() != 0) {
            item["argument"] = EncodeArgument(binding.argument);
        }
        out.push_back(std::move(item));
    }
    return out;
}

} // namespace reflect_detail
