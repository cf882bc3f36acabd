#pragma once
// ObjectRegistry: the versioned handle table behind Ref<T>. Every engine object owns one slot; a
// handle is (slot, generation). Marking an object destroyed or deleting it bumps the slot's
// generation, so every outstanding handle reads as none at once, without any allocation.

#include <cstdint>
#include <vector>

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
    static Object* Resolve(ObjectHandle handle);
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeSlots();
};
