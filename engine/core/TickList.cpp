/*
 * Each component stores its own index in the list, one per hook, with a negative value for absent,
 * so joining and leaving need no search. Remove leaves a null gap, Run steps over the gaps, and
 * Compact closes them and renumbers the rest in order.
 */
#include "engine/core/TickList.h"

#include "engine/core/Component.h"

// A list holds only components whose class overrides its hook, so g++'s guess that a call lands
// in the empty default (a compare and a branch per member) never pays: the pass goes without it.
#if defined(__GNUC__) && !defined(__clang__)
#define TICK_PASS_WITHOUT_GUESSED_TARGETS __attribute__((optimize("no-devirtualize-speculatively")))
#else
#define TICK_PASS_WITHOUT_GUESSED_TARGETS
#endif

bool TickList::Overrides(const Component& component, TickHook hook) {
    return (component.hooks_ & HookMask::Bit(hook)) != 0;
}

int& TickList::SlotOf(Component& component) const {
    return component.tickSlots_[static_cast<int>(hook_)];
}

void TickList::Add(Component& component) {
    int& slot = SlotOf(component);
    if (slot >= 0 || !Overrides(component, hook_)) {
        return;
    }
    slot = static_cast<int>(members_.size());
    members_.push_back(&component);
}

void TickList::Remove(Component& component) {
    int& slot = SlotOf(component);
    if (slot < 0) {
        return;
    }
    // Nulling instead of erasing keeps the other indices right, and a member removed in mid-pass
    // is not called later in it.
    members_[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    dirty_ = true;
}

template <class Fn>
TICK_PASS_WITHOUT_GUESSED_TARGETS void TickList::RunEach(Fn&& hook) {
    running_ = true;
    // Indexing survives a reallocation when a hook adds a member.
    for (std::size_t i = 0, n = members_.size(); i < n; ++i) {
        if (Component* component = members_[i]) {
            hook(*component);
        }
    }
    running_ = false;
}

TICK_PASS_WITHOUT_GUESSED_TARGETS void TickList::Run() {
    switch (hook_) {
    case TickHook::FixedUpdate:
        RunEach([](Component& c) { c.FixedUpdate(); });
        break;
    case TickHook::Update:
        RunEach([](Component& c) { c.Update(); });
        break;
    case TickHook::LateUpdate:
        RunEach([](Component& c) { c.LateUpdate(); });
        break;
    }
    Compact();
}

void TickList::Compact() {
    // Shifting members during a pass would make its loop miss some.
    if (!dirty_ || running_) {
        return;
    }
    std::size_t kept = 0;
    for (Component* component : members_) {
        if (component != nullptr) {
            // From A, null, C, the slot of C goes from 2 to 1. Writes never overtake the reads,
            // since kept is at most the index being read.
            SlotOf(*component) = static_cast<int>(kept);
            members_[kept++] = component;
        }
    }
    members_.resize(kept);
    dirty_ = false;
}
