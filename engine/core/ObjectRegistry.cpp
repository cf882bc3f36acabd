#include "engine/core/ObjectRegistry.h"

#include <cassert>

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1); // slot 0 stays empty so a default handle never resolves
    return slots;
}

std::vector<std::uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

ObjectHandle ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return ObjectHandle{index, slots[index].generation};
}

void ObjectRegistry::Invalidate(ObjectHandle& handle) {
    auto& slot = Slots()[handle.slot];
    assert(slot.generation == handle.generation);
    ++slot.generation;
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    handle.generation = slot.generation;
    slot.object = nullptr; // resolves to none from now on, even through the new generation
}

void ObjectRegistry::Release(ObjectHandle handle) {
    auto& slot = Slots()[handle.slot];
    ++slot.generation;
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    slot.object = nullptr;
    FreeSlots().push_back(handle.slot);
}

Object* ObjectRegistry::Resolve(ObjectHandle handle) {
    const auto& slots = Slots();
    if (handle.slot >= slots.size()) {
        return nullptr;
    }
    const Slot& slot = slots[handle.slot];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() {
    return Slots().size() - 1 - FreeSlots().size();
}
