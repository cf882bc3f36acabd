#pragma once
// HookMask: the per-frame hooks (TickHook) a component class overrides, read from its declarations
// when a component is made, so that it joins only the tick lists of hooks that do something. It is
// plain C++, so every compiler tells an override from the empty default the same way.

#include "engine/core/TickList.h"

#include <concepts>
#include <cstdint>

class Component;

class HookMask {
public:
    static constexpr std::uint8_t kEvery = 0b111; // what a component made elsewhere assumes

    static constexpr std::uint8_t Bit(TickHook hook) {
        return static_cast<std::uint8_t>(1U << static_cast<int>(hook));
    }

    // `&T::Update` names Component's own empty Update unless T, or a class between the two,
    // declares one. Component is this class's friend, so the protected default may be named
    // through T; an override kept protected or private cannot be named here at all. Either way,
    // anything but a well-formed pointer of the default's own type is an override.
    template <class T>
    static constexpr std::uint8_t Of() {
        std::uint8_t mask = 0;
        if constexpr (!requires {
                          { &T::FixedUpdate } -> std::same_as<Default>;
                      }) {
            mask |= Bit(TickHook::FixedUpdate);
        }
        if constexpr (!requires {
                          { &T::Update } -> std::same_as<Default>;
                      }) {
            mask |= Bit(TickHook::Update);
        }
        if constexpr (!requires {
                          { &T::LateUpdate } -> std::same_as<Default>;
                      }) {
            mask |= Bit(TickHook::LateUpdate);
        }
        return mask;
    }

private:
    using Default = void (Component::*)();
};
