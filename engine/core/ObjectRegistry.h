#pragma once
// ObjectRegistry: the versioned handle table behind Ref<T>. Every engine object owns one slot; a
// handle is (slot, generation). Marking an object destroyed or deleting it bumps the slot's
// generation, so every outstanding handle reads as none at once, without any allocation.

#include <cstddef>
#include <cstdint>

class Object;

struct ObjectHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // 0 never names a live object
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

class ObjectRegistry {
public:
    static ObjectHandle Register(Object* object);
    /// Handles taken before this call stop resolving; the slot stays held by the object.
    static void Invalidate(ObjectHandle& handle);
    static void Release(ObjectHandle handle);
    /// The object `handle` names, or nullptr when it is none or destroyed. Every Ref<T>::Get comes
    /// here, so it is a bounds check, a load and a compare, in line.
    static Object* Resolve(ObjectHandle handle) {
        if (handle.slot >= size_) {
            return nullptr;
        }
        const Slot& slot = slots_[handle.slot];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0; // while released: the slot released before it (0: none)
    };
    static void Grow();

    // Constant-initialised, so reading them needs no guard. The table is allocated by the first
    // Register and never freed: objects destroyed after main's statics still let go of their slots.
    static inline constinit Slot* slots_ = nullptr;
    static inline constinit std::uint32_t size_ = 0; // slot 0 stays empty: a default handle never resolves
    static inline constinit std::uint32_t capacity_ = 0;
    static inline constinit std::uint32_t firstFree_ = 0; // the slot released last (0: none)
    static inline constinit std::uint32_t freeCount_ = 0;
};
