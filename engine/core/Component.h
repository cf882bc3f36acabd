#pragma once
// Component: the base of every piece of behaviour on a GameObject. The engine calls the lifecycle
// hooks in this order: Awake (once, when the object is first active), OnEnable, Start (once,
// before the first Update, only while enabled), then per frame FixedUpdate, Update, LateUpdate;
// OnDisable when it stops ticking and OnDestroy before it is removed. Only components that are
// enabled on an object active in the hierarchy tick. See docs/engine.md.

#include "engine/core/HookMask.h"
#include "engine/core/Object.h"
#include "engine/core/SequenceScheduler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class Collider;
class GameObject;
class Transform;
class TypeRegistry;

class Component : public Object {
public:
    static void Reflect(TypeRegistry& registry);

    ~Component() override;

    /// Makes a component of class T that joins only the tick lists of the hooks T overrides.
    /// AddComponent and the type registry's factories make components through it; one made
    /// any other way joins every list.
    template <class T, class... Args>
    static std::unique_ptr<T> Make(Args&&... args);

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& Name() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy: the component ticks.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    /// Starts a sequence owned by this component. On an inactive object it does nothing and
    /// logs a warning, as the sequence could never run.
    SequenceId StartCoroutine(Sequence sequence);
    void StopCoroutine(SequenceId id);
    void StopAllCoroutines();

    /// Calls the registered operation `operation` of this component after `delay` seconds of
    /// scaled time (and then every `repeatRate` seconds, when given).
    void Invoke(std::string_view operation, double delay);
    void InvokeRepeating(std::string_view operation, double delay, double repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

    // Physics and pointer messages; the owning subsystems deliver them.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnPointerClick() {}

    /// The registered name of this component's type or of its nearest registered base, for logs
    /// and dumps; "Component" when neither is registered.
    std::string_view TypeName() const;

protected:
    Component() = default;
    /// Components that never need per-frame hooks (Transform, UI models) pass false and stay
    /// out of the tick list.
    explicit Component(bool ticks) : ticks_(ticks) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class HookMask;
    friend class SequenceScheduler;
    friend class TickList;

    GameObject* owner_ = nullptr;
    // One bit each, so the component stays small: a tick pass reads its vtable pointer and a
    // subclass's first fields, best from one cache line.
    bool enabled_ : 1 = true;
    bool awake_ : 1 = false;
    bool started_ : 1 = false;
    bool live_ : 1 = false; // OnEnable has run and OnDisable has not
    bool queuedForDelete_ : 1 = false;
    bool ticks_ : 1 = true;
    bool ticking_ : 1 = false;              // in the engine's tick set
    std::uint8_t hooks_ = HookMask::kEvery; // the hooks its class overrides (HookMask::Bit)
    int tickSlots_[3] = {-1, -1, -1};       // index in each hook's TickList (TickHook order), or -1
    // The sequences it owns that have not finished, and a place in the scheduler's list at or
    // before the first of them, so that stopping them looks at no other component's.
    std::uint32_t sequenceCount_ = 0;
    std::uint32_t firstSequence_ = 0;
};

#include "engine/core/GameObject.h"

template <class T, class... Args>
std::unique_ptr<T> Component::Make(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*component).hooks_ = HookMask::Of<T>();
    return component;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
