/*
 * Chooses one if constexpr branch per field type at compile time, then converts between the C++
 * value and a Value at run time. The slots hold what registration has supplied for a type, so a
 * branch's answer can change once that type is registered. Arrays recurse into the codec of their
 * element and records go through their field closures, each adding an index or a field name in
 * front of a nested error. Work that needs no template parameter is handed to the reflect_detail
 * functions, and references go through the RefResolver that the caller passes down.
 */
#pragma once
// Codec<T>: how a C++ field type maps to a Value: its encoding, its decoding with checks, and
// the words that say what is expected. Covers bool, integers, float, double, text, enums, vec2,
// vec3, colours (vec4), references, arrays, value records, designer events and named assets.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/RecordInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

/// Registration slots, filled by TypeRegistry; one per C++ type, so lookups are free.
template <class T>
struct TypeSlot {
    // Null until T is registered. Codec then describes the target as "an object" and passes the
    // resolver no wanted type, which leaves AsTarget as the type check.
    static inline const TypeInfo* info = nullptr;
};
template <class T>
struct EnumSlot {
    // While this is null, enum values are written as numbers, any integer is accepted and names
    // are refused.
    static inline const EnumInfo* info = nullptr;
};
template <class T>
struct RecordSlot {
    // While this is null, a record encodes as an empty object and decoding it fails.
    static inline const RecordInfo* info = nullptr;
};
/// Named assets (clips, controllers, materials): the asset library installs the lookup. T is the
/// field's element type exactly, const included (shared_ptr<const AudioClip> uses AssetSlot<const
/// AudioClip>).
template <class T>
struct AssetSlot {
    // While no lookup is installed, every asset name decodes as not found; null still works.
    static inline std::shared_ptr<T> (*find)(std::string_view name) = nullptr;
};

namespace reflect_detail {
template <class T>
struct IsRef : std::false_type {};
// Matches a bare Ref<T> only. A const or reference type falls to the primary template, so callers
// strip those qualifiers first.
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

std::string Describe(const Value& value);
bool DecodeNumber(const Value& value, double& out, std::string& error);
bool DecodeVector(const Value& value, float* out, int count, bool colour, std::string& error);
Value EncodeReference(const Object* object);
const TypeInfo* TypeOfObject(const Object& object);
bool DecodeArgument(const Value& value, const RefResolver& refs, EventArgument& out, ArgKind& kind,
                    std::string& error);
Value EncodeArgument(const EventArgument& argument);
bool DecodeEvent(const Value& value, const RefResolver& refs, Event& out, std::string& error);
Value EncodeEvent(const Event& event);
/// A named thing's Object is converted to T: a GameObject named where a component is wanted
/// gives its first component of that type.
template <class T>
T* AsTarget(Object* object) {
    // Null in gives null out, the same result as a failed conversion, so a caller that must tell
    // them apart checks object beforehand, as Codec::Decode does.
    if (object == nullptr) {
        return nullptr;
    }
    // A direct match, derived classes included, wins over the two conversions between a GameObject
    // and its components.
    if (T* direct = dynamic_cast<T*>(object)) {
        return direct;
    }
    // Tested at compile time so that GetComponent<T> is instantiated only for component types.
    if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
            return gameObject->GetComponent<T>();
        }
    }
    // The reverse case: a component named where a GameObject is wanted stands for its owner.
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* component = dynamic_cast<Component*>(object)) {
            return &component->gameObject();
        }
    }
    return nullptr;
}
} // namespace reflect_detail

// The order of the branches matters: bool is tested before the integers because is_integral holds
// for it too, and the last else takes every remaining type as a record. Expected, Encode and
// Decode each have their own chain, so a new type needs a branch in all three or it is treated as
// a record in the one that lacks it.
template <class T>
struct Codec {
    // Reads the slots at the time of the call. Text stored during registration therefore names
    // only types registered by then, while the error text built by Decode sees later ones as well.
    static std::string Expected() {
        using namespace reflect_detail;
        if constexpr (std::is_same_v<T, Value>) {
            return "any value";
        } else if constexpr (std::is_same_v<T, bool>) {
            return "true or false";
        } else if constexpr (std::is_integral_v<T>) {
            return "a whole number";
        } else if constexpr (std::is_floating_point_v<T>) {
            return "a number";
        } else if constexpr (std::is_same_v<T, std::string>) {
            return "a text";
        } else if constexpr (std::is_enum_v<T>) {
            return EnumSlot<T>::info ? EnumSlot<T>::info->Describe() : "a number";
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            return "[x, y]";
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return "[x, y, z]";
        } else if constexpr (std::is_same_v<T, glm::vec4>) {
            return "a colour ([r, g, b, a] from 0 to 1, or \"#rrggbb\" / \"#rrggbbaa\")";
        } else if constexpr (IsRef<T>::value) {
            using Target = typename IsRef<T>::Target;
            const TypeInfo* type = TypeSlot<Target>::info;
            return std::string("a reference to ") + (type ? type->name : "an object") +
                   " ({\"ref\": id}) or null";
        } else if constexpr (IsVector<T>::value) {
            // Nested types compose: a vector of glm::vec2 gives "an array of [x, y]".
            return "an array of " + Codec<typename IsVector<T>::Element>::Expected();
        } else if constexpr (IsSharedPtr<T>::value) {
            return "an asset name (text) or null";
        } else if constexpr (std::is_same_v<T, Event>) {
            return "an array of bindings {\"target\": reference, \"operation\": name, \"argument\": value}";
        } else {
            return RecordSlot<T>::info ? "a " + RecordSlot<T>::info->name + " record (an object)"
                                       : "a record";
        }
    }

    // Looks through vectors, nested ones included, so an array of enums reports the names its
    // elements may take. Null means the type is no enum or isn't registered.
    static const EnumInfo* Enum() {
        if constexpr (std::is_enum_v<T>) {
            return EnumSlot<T>::info;
        } else if constexpr (reflect_detail::IsVector<T>::value) {
            return Codec<typename reflect_detail::IsVector<T>::Element>::Enum();
        } else {
            return nullptr;
        }
    }

    static Value Encode(const T& value) {
        using namespace reflect_detail;
        if constexpr (std::is_same_v<T, Value> || std::is_same_v<T, bool> || std::is_arithmetic_v<T> ||
                      std::is_same_v<T, std::string>) {
            return Value(value);
        } else if constexpr (std::is_enum_v<T>) {
            const int number = static_cast<int>(value);
            // The registered name is preferred; a value without one is written as its number.
            if (const EnumInfo* info = EnumSlot<T>::info) {
                if (const std::string* valueName = info->NameOf(number)) {
                    return Value(*valueName);
                }
            }
            return Value(number);
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            return Value::array({value.x, value.y});
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return Value::array({value.x, value.y, value.z});
        } else if constexpr (std::is_same_v<T, glm::vec4>) {
            return Value::array({value.x, value.y, value.z, value.w});
        } else if constexpr (IsRef<T>::value) {
            return EncodeReference(value.Get());
        } else if constexpr (IsVector<T>::value) {
            Value out = Value::array();
            for (const auto& element : value) {
                out.push_back(Codec<typename IsVector<T>::Element>::Encode(element));
            }
            return out;
        } else if constexpr (IsSharedPtr<T>::value) {
            // Only the name is stored, and Decode looks the asset up again through AssetSlot.
            return value ? Value(value->name()) : Value(nullptr);
        } else if constexpr (std::is_same_v<T, Event>) {
            return EncodeEvent(value);
        } else {
            // Starting from object() makes a record without fields come out as {} instead of null.
            Value out = Value::object();
            if (const RecordInfo* record = RecordSlot<T>::info) {
                for (const RecordInfo::Field& field : record->fields) {
                    // The closure receives a void pointer and casts it back to the record type, so
                    // it must be given the address of a T itself.
                    out[field.name] = field.encode(&value);
                }
            }
            return out;
        }
    }

    // Returns false with error filled on failure. How much of out has changed by then depends on
    // the branch: arrays are swapped in whole at the end, while records are decoded member by
    // member in place.
    static bool Decode(const Value& value, T& out, const RefResolver& refs, std::string& error) {
        using namespace reflect_detail;
        // Returning false lets a branch end in "|| wrong()", which both sets the message and gives
        // the result. It replaces whatever a helper left in error.
        auto wrong = [&] {
            error = "expected " + Expected() + ", got " + Describe(value);
            return false;
        };
        if constexpr (std::is_same_v<T, Value>) {
            out = value;
            return true;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) {
                return wrong();
            }
            out = value.get<bool>();
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            // A float with no fraction counts as whole: 3.0 is accepted and 3.5 is refused.
            if (!value.is_number_integer() &&
                !(value.is_number_float() && std::floor(value.get<double>()) == value.get<double>())) {
                return wrong();
            }
            // The range is compared as double before the cast, so for an 8-bit unsigned field both
            // 300 and -1 are refused instead of wrapping.
            const double number = value.get<double>();
            if (number < static_cast<double>(std::numeric_limits<T>::min()) ||
                number > static_cast<double>(std::numeric_limits<T>::max())) {
                error = "expected " + Expected() + " in range, got " + Describe(value);
                return false;
            }
            out = static_cast<T>(number);
            return true;
        } else if constexpr (std::is_floating_point_v<T>) {
            double number = 0;
            if (!DecodeNumber(value, number, error)) {
                return wrong();
            }
            out = static_cast<T>(number);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) {
                return wrong();
            }
            out = value.get<std::string>();
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            const EnumInfo* info = EnumSlot<T>::info;
            int number = 0;
            // Numbers must be integers here, so 2.0 is refused although an integer field would
            // take it. The empty branch below is the accepted name: ValueOf has already put its
            // value in number.
            if (value.is_number_integer()) {
                number = value.get<int>();
                if (info != nullptr && info->NameOf(number) == nullptr) {
                    return wrong();
                }
            } else if (value.is_string() && info != nullptr &&
                       info->ValueOf(value.get<std::string>(), number)) {
            } else {
                return wrong();
            }
            out = static_cast<T>(number);
            return true;
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            return DecodeVector(value, &out.x, 2, false, error) || wrong();
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return DecodeVector(value, &out.x, 3, false, error) || wrong();
        } else if constexpr (std::is_same_v<T, glm::vec4>) {
            // The colour flag also admits hex text and three-number arrays, whose alpha becomes 1.
            return DecodeVector(value, &out.x, 4, true, error) || wrong();
        } else if constexpr (IsRef<T>::value) {
            using Target = typename IsRef<T>::Target;
            // Null clears the reference without asking the resolver.
            if (value.is_null()) {
                out.Reset();
                return true;
            }
            RefResult result = refs.Resolve(value, TypeSlot<Target>::info, error);
            if (!result.ok) {
                return false;
            }
            // The resolver may succeed without an object, as when a file is only being validated.
            // There is then nothing to convert, and the reference is cleared.
            if (result.object != nullptr) {
                // The resolver's success doesn't settle the C++ type. AsTarget may still swap a
                // GameObject for its component or the other way round, and null here means neither
                // fits.
                Target* target = AsTarget<Target>(result.object);
                if (target == nullptr) {
                    error = "expected " + Expected() + ", but it names " + result.object->Name() +
                            (result.type ? " (" + result.type->name + ")" : std::string());
                    return false;
                }
                out = Ref<Target>(target);
            } else {
                out.Reset();
            }
            return true;
        } else if constexpr (IsVector<T>::value) {
            if (!value.is_array()) {
                return wrong();
            }
            // Elements gather in a local vector, so a bad one leaves out as it was.
            T decoded;
            decoded.reserve(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                // Each element starts from its default value, so a record that names only some
                // members gets defaults for the rest.
                typename IsVector<T>::Element element{};
                // A separate text lets the index go in front. A bad third entry in an array of
                // numbers reads "[2]: expected a number, got ...", and nested arrays chain their
                // indexes.
                std::string elementError;
                if (!Codec<typename IsVector<T>::Element>::Decode(value[i], element, refs, elementError)) {
                    error = "[" + std::to_string(i) + "]: " + elementError;
                    return false;
                }
                decoded.push_back(std::move(element));
            }
            out = std::move(decoded);
            return true;
        } else if constexpr (IsSharedPtr<T>::value) {
            using Asset = typename IsSharedPtr<T>::Element;
            if (value.is_null()) {
                out.reset();
                return true;
            }
            if (!value.is_string()) {
                return wrong();
            }
            // A missing lookup function and an unknown name end in the same error, and out keeps
            // its former asset.
            auto find = AssetSlot<Asset>::find;
            std::shared_ptr<Asset> asset = find ? find(value.get<std::string>()) : nullptr;
            if (!asset) {
                error = "no asset named " + Describe(value);
                return false;
            }
            out = std::move(asset);
            return true;
        } else if constexpr (std::is_same_v<T, Event>) {
            return DecodeEvent(value, refs, out, error);
        } else {
            const RecordInfo* record = RecordSlot<T>::info;
            if (record == nullptr || !value.is_object()) {
                return wrong();
            }
            // Walks the members given, not the fields registered, so a field absent from the value
            // keeps what out already held.
            for (const auto& [key, member] : value.items()) {
                const RecordInfo::Field* field = nullptr;
                for (const RecordInfo::Field& candidate : record->fields) {
                    if (candidate.name == key) {
                        field = &candidate;
                    }
                }
                // An unknown key fails the whole record, which catches misspelt names.
                if (field == nullptr) {
                    error = "unknown field '" + key + "' of " + record->name;
                    return false;
                }
                std::string fieldError;
                // The field's closure writes straight into out through a void pointer. Its message
                // gains the key in front, so an error deep inside nested records reads as a path.
                if (!field->decode(&out, member, refs, fieldError)) {
                    error = key + ": " + fieldError;
                    return false;
                }
            }
            return true;
        }
    }
};
