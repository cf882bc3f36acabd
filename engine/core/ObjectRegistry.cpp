/*
 * Hands out slots from a table that doubles when full, reusing released ones through a free list
 * linked by slot index. A slot's generation changes when it is invalidated and again when it is
 * released, so handles to its earlier holder stop matching.
 */
#include "engine/core/ObjectRegistry.h"

#include <algorithm>
#include <cassert>

namespace {

// Wraps from the largest value to 1, since 0 is kept for handles that name nothing.
void Bump(std::uint32_t& generation) {
    ++generation;
    if (generation == 0) {
        generation = 1;
    }
}

} // namespace

void ObjectRegistry::Grow() {
    const std::uint32_t capacity = capacity_ == 0 ? 1024 : capacity_ * 2;
    Slot* slots = new Slot[capacity];
    std::copy(slots_, slots_ + size_, slots);
    delete[] slots_;
    slots_ = slots;
    capacity_ = capacity;
}

ObjectHandle ObjectRegistry::Register(Object* object) {
    if (size_ == 0) {
        Grow();
        size_ = 1;
    }
    std::uint32_t index;
    if (firstFree_ != 0) {
        // The slot released last is taken first.
        index = firstFree_;
        firstFree_ = slots_[index].nextFree;
        --freeCount_;
    } else {
        if (size_ == capacity_) {
            Grow();
        }
        index = size_++;
    }
    slots_[index].object = object;
    return ObjectHandle{index, slots_[index].generation};
}

void ObjectRegistry::Invalidate(ObjectHandle& handle) {
    Slot& slot = slots_[handle.slot];
    assert(slot.generation == handle.generation);
    Bump(slot.generation);
    handle.generation = slot.generation;
    slot.object = nullptr; // resolves to none from now on, even through the new generation
}

void ObjectRegistry::Release(ObjectHandle handle) {
    Slot& slot = slots_[handle.slot];
    Bump(slot.generation);
    slot.object = nullptr;
    slot.nextFree = firstFree_;
    firstFree_ = handle.slot;
    ++freeCount_;
}

std::size_t ObjectRegistry::LiveCount() {
    // Slot 0 is never handed out: with size_ 5 and 2 released slots, 5 - 1 - 2 = 2 are held,
    // counting objects marked destroyed but not yet deleted.
    return size_ == 0 ? 0 : size_ - 1 - freeCount_;
}
