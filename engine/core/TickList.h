#pragma once
// TickList: the ticking components whose class overrides one per-frame hook (FixedUpdate, Update
// or LateUpdate), in the order they began ticking. A frame calls each hook only on its own list,
// so a hook a component leaves as the empty default costs nothing, and the calls that do run keep
// the order of one shared list. Leaving frees the slot at once; the gaps close after a pass.

#include <cstddef>
#include <vector>

class Component;

enum class TickHook : int { FixedUpdate, Update, LateUpdate };

class TickList {
public:
    explicit TickList(TickHook hook) : hook_(hook) {}

    /// Whether the component's class overrides the hook (HookMask); true for every hook of a
    /// component that was not made by Component::Make.
    static bool Overrides(const Component& component, TickHook hook);

    /// Adds the component when its class overrides the hook.
    void Add(Component& component);
    void Remove(Component& component);
    /// Calls the hook on every member; members added during the pass wait for the next one.
    void Run();
    void Compact();

private:
    template <class Fn>
    void RunEach(Fn&& hook);
    int& SlotOf(Component& component) const;

    TickHook hook_;
    std::vector<Component*> members_;
    bool dirty_ = false;
    bool running_ = false;
};
