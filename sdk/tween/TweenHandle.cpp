/*
 * Forwards every call to the tween service by id. The service is looked up each time, so a handle
 * keeps no pointer that could dangle, and without a service the calls have no effect. Options
 * return a copy of the handle, which allows chaining.
 */
#include "sdk/tween/TweenHandle.h"

#include "sdk/tween/TweenSystem.h"

#include <utility>

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SetEase(id_, ease);
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool realTime) const {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SetRealTime(id_, realTime);
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SetOnComplete(id_, std::move(callback));
    }
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->Kill(id_, complete);
    }
}

bool TweenHandle::IsActive() const {
    const TweenSystem* system = TweenSystem::Find();
    return system != nullptr && system->IsActive(id_);
}
