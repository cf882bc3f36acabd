/*
 * Turns member pointers, getters, setters and callables into closures stored in a TypeInfo or
 * RecordInfo, so that later callers need no knowledge of the C++ type. Field closures pass values
 * through Codec, and operation closures unpack an EventArgument with ConvertArgument. A closure
 * for an instance casts the Object or void pointer it receives back to T without a check, so the
 * caller must pair it with an object of that type. The builder methods append in call order and
 * most return the builder for chaining. Descriptions, enum lists and argument types are read from
 * the slots at registration, so the types they mention should be registered first.
 */
#pragma once
// TypeBuilder<T>: the fluent registration of one type's fields and operations.
//
//   registry.Add<Image>("Image", "Graphic")
//       .Field("fillAmount", &Image::fillAmount)
//       .Property("sprite", &Image::sprite, &Image::SetSprite)
//       .Operation("Play", &AudioSource::Play)                       // no argument
//       .Operation("Play", static_cast<void (AudioSource::*)(float)>(&AudioSource::Play));
//   registry.Add<CashSystem>("CashSystem", "")
//       .StaticOperation("AddCash", &CashSystem::AddCash);                // called without an object
//
// Operations take no argument or one (bool, a number, a text, an enum, or an object reference);
// overloads by argument type share a name. Lambdas taking (T&) or (T&, Arg) work as well.

#include "engine/reflect/Codec.h"

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>

namespace reflect_detail {

// Anything that is no listed pointer type is taken as a function object and described by its
// operator(). That operator must be a single, non-template one, so a lambda with auto parameters
// doesn't compile. A lambda inherits isMember = true this way, which is why Operation tests for a
// member function pointer instead.
template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...)> {
    using Self = C;
    using Args = std::tuple<A...>;
    static constexpr bool isMember = true;
};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) const> {
    using Self = C;
    using Args = std::tuple<A...>;
    static constexpr bool isMember = true;
};
// Covers free functions and static member functions, which have no Self.
template <class R, class... A>
struct CallableTraits<R (*)(A...)> {
    using Args = std::tuple<A...>;
    static constexpr bool isMember = false;
};
// Since C++17 noexcept is part of the function type, so these signatures need their own match;
// they reuse the plain versions.
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) noexcept> : CallableTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) const noexcept> : CallableTraits<R (C::*)(A...) const> {};

// Qualifiers are stripped first, so const std::string& counts as String. The bool test comes
// before is_integral, which would otherwise make it Int, and enums travel as Int. Every other type
// becomes Object here; ConvertArgument is what refuses unsupported ones at compile time.
template <class A>
constexpr ArgKind KindFor() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        return ArgKind::Bool;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        return ArgKind::Int;
    } else if constexpr (std::is_floating_point_v<D>) {
        return ArgKind::Float;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        return ArgKind::String;
    } else {
        return ArgKind::Object;
    }
}

// The argument must hold the alternative that KindFor names for A, since std::get throws
// std::bad_variant_access otherwise. Only floating-point parameters accept a second one, int.
template <class A>
std::remove_cvref_t<A> ConvertArgument(const EventArgument& argument) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        return std::get<bool>(argument);
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        return static_cast<D>(std::get<int>(argument));
    } else if constexpr (std::is_floating_point_v<D>) {
        // A designer who writes 5 for a float parameter produces an int argument, because
        // DecodeArgument goes by the JSON form; it arrives here and becomes 5.0.
        if (const int* whole = std::get_if<int>(&argument)) {
            return static_cast<D>(*whole);
        }
        return static_cast<D>(std::get<float>(argument));
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        // For std::string_view the result points into the argument's own string, so it lasts no
        // longer than the argument does.
        return D(std::get<std::string>(argument));
    } else if constexpr (IsRef<D>::value) {
        // The result is empty when the reference is empty or its object doesn't fit the target
        // type, so operations that take an object must expect null. The same holds for the pointer
        // case below.
        return D(AsTarget<typename IsRef<D>::Target>(std::get<Ref<Object>>(argument).Get()));
    } else {
        static_assert(std::is_pointer_v<D>, "operation arguments are values, references or pointers");
        return AsTarget<std::remove_pointer_t<D>>(std::get<Ref<Object>>(argument).Get());
    }
}

// Gives the registered type an object argument should have. Null covers both a plain value and a
// target type that isn't registered yet.
template <class A>
const TypeInfo* ArgumentType() {
    using D = std::remove_cvref_t<A>;
    if constexpr (IsRef<D>::value) {
        return TypeSlot<typename IsRef<D>::Target>::info;
    } else if constexpr (std::is_pointer_v<D>) {
        return TypeSlot<std::remove_pointer_t<D>>::info;
    } else {
        return nullptr;
    }
}

} // namespace reflect_detail

// Holds only a reference to the TypeInfo, which must outlive the builder. The closures capture
// member pointers and callables, not the builder, so it can be dropped once the chain ends.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A plain data member, read and written directly.
    template <class V>
    TypeBuilder& Field(std::string name, V T::*member) {
        FieldInfo field = MakeField<V>(std::move(name));
        // Returning const V& lets the value be encoded without copying the field first.
        SetReader<V>(
            field, [member](const Object* self) -> const V& { return static_cast<const T*>(self)->*member; });
        // Decodes over the current value in the object, so a record given in part keeps its other
        // members, and no setter runs.
        field.set = [member](Object* self, const Value& value, const RefResolver& refs, std::string& error) {
            return Codec<V>::Decode(value, static_cast<T*>(self)->*member, refs, error);
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    /// A value read through a getter and written through a setter (member functions or lambdas
    /// taking the object).
    template <class Get, class Set>
    TypeBuilder& Property(std::string name, Get getter, Set setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
        FieldInfo field = MakeField<V>(std::move(name));
        // decltype(auto) keeps a reference returned by the getter as a reference, which avoids a
        // copy. std::invoke lets the getter be a data member pointer too, as with &Image::sprite
        // in the example above.
        SetReader<V>(field, [getter](const Object* self) -> decltype(auto) {
            return std::invoke(getter, *static_cast<const T*>(self));
        });
        field.set = [setter](Object* self, const Value& value, const RefResolver& refs, std::string& error) {
            // The setter runs only after a full decode, so bad input never reaches the object.
            // Because decoding starts from a default V, members missing from a record arrive as
            // defaults, unlike in Field.
            V decoded{};
            if (!Codec<V>::Decode(value, decoded, refs, error)) {
                return false;
            }
            std::invoke(setter, *static_cast<T*>(self), decoded);
            return true;
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    /// Run-time state that scripts may read but scenes never set.
    template <class Get>
    TypeBuilder& ReadOnly(std::string name, Get getter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
        FieldInfo field = MakeField<V>(std::move(name));
        SetReader<V>(field, [getter](const Object* self) -> decltype(auto) {
            return std::invoke(getter, *static_cast<const T*>(self));
        });
        // No set closure is assigned, and that is what makes the field read-only.
        info_.fields.push_back(std::move(field));
        return *this;
    }

    /// A static variable of the class.
    template <class V>
    TypeBuilder& Static(std::string name, V* variable) {
        FieldInfo field = MakeField<V>(std::move(name));
        field.isStatic = true;
        // The object pointer is ignored, so a static can be read without an instance. The closures
        // keep the variable's address, which must stay valid as long as they do.
        SetReader<V>(field, [variable](const Object*) -> const V& { return *variable; });
        field.set = [variable](Object*, const Value& value, const RefResolver& refs, std::string& error) {
            return Codec<V>::Decode(value, *variable, refs, error);
        };
        info_.statics.push_back(std::move(field));
        return *this;
    }

    /// A static value behind functions (getter returning V, optional setter taking V).
    template <class Get, class Set = std::nullptr_t>
    TypeBuilder& StaticProperty(std::string name, Get getter, Set setter = nullptr) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get>>;
        FieldInfo field = MakeField<V>(std::move(name));
        field.isStatic = true;
        SetReader<V>(field, [getter](const Object*) -> decltype(auto) { return std::invoke(getter); });
        // Without a setter this block isn't compiled and set stays unassigned, as in ReadOnly.
        if constexpr (!std::is_same_v<Set, std::nullptr_t>) {
            field.set = [setter](Object*, const Value& value, const RefResolver& refs, std::string& error) {
                V decoded{};
                if (!Codec<V>::Decode(value, decoded, refs, error)) {
                    return false;
                }
                std::invoke(setter, decoded);
                return true;
            };
        }
        info_.statics.push_back(std::move(field));
        return *this;
    }

    // Accepts a member function, whose object is implicit, or a callable that takes the object as
    // its first parameter. Each call adds a separate entry, so overloads share a name and differ
    // in their argument kind. Any result of the function is dropped.
    template <class F>
    TypeBuilder& Operation(std::string name, F function) {
        using Traits = reflect_detail::CallableTraits<F>;
        using Args = typename Traits::Args;
        OperationInfo operation;
        operation.name = std::move(name);
        // The two shapes count parameters differently: a member function's argument is at index 0
        // of Args, while a lambda's is at index 1, after the object.
        if constexpr (std::is_member_function_pointer_v<F>) {
            static_assert(std::tuple_size_v<Args> <= 1, "operations take no argument or one");
            if constexpr (std::tuple_size_v<Args> == 0) {
                // The argument is left unnamed because this overload doesn't read it.
                operation.call = [function](Object& self, const EventArgument&) {
                    std::invoke(function, static_cast<T&>(self));
                };
            } else {
                using A = std::tuple_element_t<0, Args>;
                // The kind and type are recorded next to the closure so that a binding can be
                // matched before anything is called; the closure itself converts to the same A.
                operation.argument = reflect_detail::KindFor<A>();
                operation.argumentType = reflect_detail::ArgumentType<A>();
                operation.call = [function](Object& self, const EventArgument& argument) {
                    std::invoke(function, static_cast<T&>(self),
                                reflect_detail::ConvertArgument<A>(argument));
                };
            }
        } else {
            static_assert(std::tuple_size_v<Args> >= 1 && std::tuple_size_v<Args> <= 2,
                          "an operation lambda takes the object and at most one argument");
            if constexpr (std::tuple_size_v<Args> == 1) {
                operation.call = [function](Object& self, const EventArgument&) {
                    function(static_cast<T&>(self));
                };
            } else {
                using A = std::tuple_element_t<1, Args>;
                operation.argument = reflect_detail::KindFor<A>();
                operation.argumentType = reflect_detail::ArgumentType<A>();
                operation.call = [function](Object& self, const EventArgument& argument) {
                    // The conversion happens at each call, so a reference argument is looked up at
                    // that moment and not at registration.
                    function(static_cast<T&>(self), reflect_detail::ConvertArgument<A>(argument));
                };
            }
        }
        info_.operations.push_back(std::move(operation));
        return *this;
    }

    /// A function of the class itself (a static member function or a lambda), taking no argument
    /// or one; its result, if any, is dropped.
    template <class F>
    TypeBuilder& StaticOperation(std::string name, F function) {
        using Args = typename reflect_detail::CallableTraits<F>::Args;
        static_assert(std::tuple_size_v<Args> <= 1, "static operations take no argument or one");
        StaticOperationInfo operation;
        operation.name = std::move(name);
        // There is no object here, so a lambda's first parameter is already the argument, unlike
        // in Operation.
        if constexpr (std::tuple_size_v<Args> == 0) {
            operation.call = [function](const EventArgument&) { std::invoke(function); };
        } else {
            using A = std::tuple_element_t<0, Args>;
            operation.argument = reflect_detail::KindFor<A>();
            operation.argumentType = reflect_detail::ArgumentType<A>();
            operation.call = [function](const EventArgument& argument) {
                std::invoke(function, reflect_detail::ConvertArgument<A>(argument));
            };
        }
        info_.staticOperations.push_back(std::move(operation));
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    /// `read` gives the field's value of an object; a reference field can also be read as the
    /// object it names, which costs no Value.
    template <class V, class Read>
    static void SetReader(FieldInfo& field, Read read) {
        // The reader is copied into each closure, so get and getObject don't depend on one
        // another.
        field.get = [read](const Object* self) { return Codec<V>::Encode(read(self)); };
        if constexpr (reflect_detail::IsRef<V>::value) {
            // Only Ref fields get this; for other types getObject stays unassigned, so callers
            // need to test for it.
            field.getObject = [read](const Object* self) -> Object* { return read(self).Get(); };
        }
    }

    template <class V>
    static FieldInfo MakeField(std::string name) {
        FieldInfo field;
        field.name = std::move(name);
        // Both lines read the slots now, so an enum registered after this field leaves enumInfo
        // null even though decoding later recognises its names.
        field.expected = Codec<V>::Expected();
        field.enumInfo = Codec<V>::Enum();
        return field;
    }

    TypeInfo& info_;
};

// Does for plain structs what TypeBuilder does for objects, but over void pointers, as records
// share no base class. The RecordInfo must outlive the builder.
template <class T>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}

    template <class V>
    RecordBuilder& Field(std::string name, V T::*member) {
        RecordInfo::Field field;
        field.name = std::move(name);
        field.expected = Codec<V>::Expected();
        // The pointer must come from a T itself: a void pointer carries no type, so the cast can't
        // adjust or check it. Codec<T>::Encode meets this by passing &value.
        field.encode = [member](const void* record) {
            return Codec<V>::Encode(static_cast<const T*>(record)->*member);
        };
        // Writes into the record in place and leaves the error without the field's name, which
        // Codec<T>::Decode puts in front.
        field.decode = [member](void* record, const Value& value, const RefResolver& refs,
                                std::string& error) {
            return Codec<V>::Decode(value, static_cast<T*>(record)->*member, refs, error);
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

private:
    RecordInfo& info_;
};
