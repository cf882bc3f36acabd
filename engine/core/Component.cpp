/*
 * Gives a component access to the object it sits on and passes enabling, sequences and timed calls
 * on to the running Engine. The component keeps its enabled flag itself; the engine's
 * RefreshComponent compares it with the object's state and runs the hooks. Name, tag and transform
 * need an owner, and the sequence calls need a running Engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

// A component is stopped before it is deleted; should one not be, its sequences must not outlive it.
Component::~Component() {
    if (sequenceCount_ > 0) {
        // TryCurrent rather than Current, so that deleting a component with no Engine running is
        // allowed.
        if (Engine* engine = Engine::TryCurrent()) {
            engine->sequences().StopAll(*this);
        }
    }
}

std::string_view Component::TypeName() const {
    const TypeInfo* type = TypeRegistry::Global().FindFor(*this);
    return type != nullptr ? std::string_view(type->name) : std::string_view("Component");
}

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::Name() const {
    return owner_->Name();
}
const std::string& Component::tag() const {
    return owner_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // The flag must change first, as RefreshComponent reads it. On an inactive object no hook runs
    // until the object becomes active.
    enabled_ = enabled;
    if (owner_ != nullptr) { // a detached component (a scene file's scratch check) has no hooks to run
        Engine::Current().RefreshComponent(*this);
    }
}

SequenceId Component::StartCoroutine(Sequence sequence) {
    // Only the object's state counts here: a disabled component on an active object may still
    // start a sequence.
    if (IsDestroyed() || !owner_->activeInHierarchy()) {
        Log::Warning("Core", "cannot start a sequence on " + owner_->Path() + ": the object is inactive");
        return {};
    }
    return Engine::Current().sequences().Start(*this, std::move(sequence));
}

void Component::StopCoroutine(SequenceId id) {
    Engine::Current().sequences().Stop(id);
}
void Component::StopAllCoroutines() {
    Engine::Current().sequences().StopAll(*this);
}

void Component::Invoke(std::string_view operation, double delay) {
    Engine::Current().sequences().Invoke(*this, operation, delay);
}

void Component::InvokeRepeating(std::string_view operation, double delay, double repeatRate) {
    Engine::Current().sequences().Invoke(*this, operation, delay, repeatRate);
}

void Component::CancelInvoke() {
    Engine::Current().sequences().CancelInvoke(*this);
}
void Component::CancelInvoke(std::string_view operation) {
    Engine::Current().sequences().CancelInvoke(*this, operation);
}
bool Component::IsInvoking(std::string_view operation) const {
    return Engine::Current().sequences().IsInvoking(*this, operation);
}

void Component::Reflect(TypeRegistry& registry) {
    registry.Add<Component>("Component", "")
        .Property("enabled", &Component::enabled, &Component::SetEnabled)
        .ReadOnly("isActiveAndEnabled", &Component::isActiveAndEnabled);
}
