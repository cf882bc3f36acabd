/*
 * Keeps tweens as records in one vector sorted by id and steps them once a frame. Start appends a
 * record, the setters find theirs by id, and OnFrameStart writes eased values and passes ended
 * tweens to Finish. Finish only flags a record; the erase at the end of OnFrameStart is the one
 * place that removes them. Indices therefore stay valid while callbacks run, but references may
 * not, since a callback can start a tween and grow the vector.
 */
#include "sdk/tween/TweenSystem.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace {
constexpr std::size_t kInitialCapacity = 64;

void SetLocalPositionAxis(Transform& transform, int axis, float value) {
    // Reads the whole vector back first, so tweens on the other axes keep their values.
    glm::vec3 position = transform.localPosition();
    position[axis] = value;
    transform.SetLocalPosition(position);
}
} // namespace

TweenSystem::TweenSystem(Engine& /*engine*/) {
    tweens_.reserve(kInitialCapacity);
}

TweenSystem& TweenSystem::Get() {
    return Engine::Current().GetService<TweenSystem>();
}

TweenSystem* TweenSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->FindService<TweenSystem>() : nullptr;
}

double TweenSystem::Clock(bool realTime) {
    return realTime ? Time::unscaledTime() : Time::time();
}

bool TweenSystem::Accepts(const Component& target, Property property) {
    switch (property) {
    case Property::FillAmount:
        // dynamic_cast also admits derived classes, so a Text passes the Graphic test below.
        return dynamic_cast<const Image*>(&target) != nullptr;
    case Property::LocalPositionX:
    case Property::LocalPositionY:
    case Property::LocalPositionZ:
        return dynamic_cast<const Transform*>(&target) != nullptr;
    case Property::AnchoredPositionX:
    case Property::AnchoredPositionY:
        return dynamic_cast<const RectTransform*>(&target) != nullptr;
    case Property::Alpha:
        return dynamic_cast<const Graphic*>(&target) != nullptr;
    }
    return false;
}

TweenHandle TweenSystem::Start(Component& target, Property property, float to, double duration) {
    // Checked only where asserts are enabled; Read and Write use static_cast and depend on it.
    assert(Accepts(target, property) && "the tween's target lacks the property");
    Record record;
    // Ids only grow, which keeps the vector sorted, and start at 1, which leaves 0 to the default
    // handle.
    record.id = nextId_++;
    record.target = Ref<Component>(target);
    record.property = property;
    record.from = Read(target, property);
    record.to = to;
    record.duration = std::max(duration, 0.0);
    // Every tween begins on the scaled clock; SetRealTime moves the start if the other one is
    // chosen.
    record.start = Clock(false);
    tweens_.push_back(std::move(record));
    return TweenHandle(tweens_.back().id);
}

TweenSystem::Record* TweenSystem::FindRunning(std::uint64_t id) {
    // Casting const away is valid because this overload runs on a non-const object, whose records
    // are not const either.
    return const_cast<Record*>(std::as_const(*this).FindRunning(id));
}

const TweenSystem::Record* TweenSystem::FindRunning(std::uint64_t id) const {
    const auto it =
        std::lower_bound(tweens_.begin(), tweens_.end(), id,
                         [](const Record& record, std::uint64_t wanted) { return record.id < wanted; });
    // A finished record stays in the vector until the end of the next frame pass, so the search
    // has to reject it here.
    if (it == tweens_.end() || it->id != id || it->finished || !it->target) {
        return nullptr;
    }
    return &*it;
}

bool TweenSystem::IsActive(std::uint64_t id) const {
    return FindRunning(id) != nullptr;
}

void TweenSystem::SetEase(std::uint64_t id, Ease ease) {
    if (Record* record = FindRunning(id)) {
        record->ease = ease;
    }
}

void TweenSystem::SetRealTime(std::uint64_t id, bool realTime) {
    Record* record = FindRunning(id);
    if (record == nullptr || record->realTime == realTime) {
        return;
    }
    // Carry the time already run over to the other clock.
    record->realTime = realTime;
    // With 2 s already run and the new clock at 50, start becomes 48 and the next step continues
    // from 2 s instead of jumping.
    record->start = Clock(realTime) - record->elapsed;
}

void TweenSystem::SetOnComplete(std::uint64_t id, std::function<void()> callback) {
    if (Record* record = FindRunning(id)) {
        record->onComplete = std::move(callback);
    }
}

void TweenSystem::Kill(std::uint64_t id, bool complete) {
    if (Record* record = FindRunning(id)) {
        Finish(*record, complete);
    }
}

int TweenSystem::KillTweensOf(const Component& target, bool complete) {
    int killed = 0;
    // Callbacks may append tweens; only those that ran before the call are killed.
    for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
        // Looked up afresh for each index, because a callback run by Finish may have reallocated
        // the vector.
        Record& record = tweens_[i];
        // The finished test also skips tweens that an earlier callback in this loop has killed.
        if (!record.finished && record.target.Get() == &target) {
            ++killed;
            Finish(record, complete);
        }
    }
    return killed;
}

std::size_t TweenSystem::activeCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Record& record) {
        return !record.finished && record.target;
    }));
}

void TweenSystem::Finish(Record& record, bool reachEnd) {
    // Set before the callback runs, so a callback that kills the same tween or target finds it
    // already ended and cannot run it again.
    record.finished = true;
    Component* target = record.target.Get();
    if (!reachEnd || target == nullptr) {
        // Frees whatever the callback captured now, not when the record is erased.
        record.onComplete = nullptr;
        return;
    }
    // Writes the stored end value itself, so no rounding from the easing remains.
    Write(*target, record.property, record.to);
    // Moved to a local because the callback may reallocate the vector, which would otherwise
    // destroy the function while it is running.
    std::function<void()> callback = std::move(record.onComplete);
    record.onComplete = nullptr;
    if (callback) {
        callback();
    }
}

void TweenSystem::OnFrameStart(double /*realDeltaSeconds*/) {
    // Both clocks are read once, so all tweens in the pass are measured at the same instant.
    const double scaledNow = Clock(false);
    const double realNow = Clock(true);
    // Tweens started by callbacks during this pass are appended past `count` and wait a frame.
    for (std::size_t i = 0, count = tweens_.size(); i < count; ++i) {
        Record& record = tweens_[i];
        if (record.finished) {
            continue;
        }
        Component* target = record.target.Get();
        if (target == nullptr) {
            record.finished = true;
            record.onComplete = nullptr;
            continue;
        }
        // Stored in the record because SetRealTime needs it to carry progress over.
        record.elapsed = (record.realTime ? realNow : scaledNow) - record.start;
        // Catching a zero duration here keeps it from the division below.
        if (record.duration <= 0 || Time::Reached(record.elapsed, record.duration)) {
            Finish(record, true);
            continue;
        }
        // From 10 to 20 over 2 s with OutQuad, 0.5 s elapsed is progress 0.25, eased to 0.4375,
        // and writes 14.375.
        const float eased = EaseValue(record.ease, static_cast<float>(record.elapsed / record.duration));
        Write(*target, record.property, record.from + (record.to - record.from) * eased);
    }
    // Keeps the order of the remaining records, which the binary search in FindRunning relies on.
    // Erasing inside the loop would shift the indices it is using.
    std::erase_if(tweens_, [](const Record& record) { return record.finished; });
}

float TweenSystem::Read(Component& target, Property property) {
    switch (property) {
    case Property::FillAmount:
        return static_cast<Image&>(target).fillAmount;
    case Property::LocalPositionX:
        return static_cast<Transform&>(target).localPosition().x;
    case Property::LocalPositionY:
        return static_cast<Transform&>(target).localPosition().y;
    case Property::LocalPositionZ:
        return static_cast<Transform&>(target).localPosition().z;
    case Property::AnchoredPositionX:
        return static_cast<RectTransform&>(target).anchoredPosition.x;
    case Property::AnchoredPositionY:
        return static_cast<RectTransform&>(target).anchoredPosition.y;
    case Property::Alpha:
        return static_cast<Graphic&>(target).color.w;
    }
    assert(false && "unknown tween property");
    return 0;
}

// Counterpart of Read: a new property needs a case in both, and in Accepts, with the same
// component class.
void TweenSystem::Write(Component& target, Property property, float value) {
    switch (property) {
    case Property::FillAmount:
        static_cast<Image&>(target).fillAmount = value;
        return;
    case Property::LocalPositionX:
        SetLocalPositionAxis(static_cast<Transform&>(target), 0, value);
        return;
    case Property::LocalPositionY:
        SetLocalPositionAxis(static_cast<Transform&>(target), 1, value);
        return;
    case Property::LocalPositionZ:
        SetLocalPositionAxis(static_cast<Transform&>(target), 2, value);
        return;
    case Property::AnchoredPositionX:
        static_cast<RectTransform&>(target).anchoredPosition.x = value;
        return;
    case Property::AnchoredPositionY:
        static_cast<RectTransform&>(target).anchoredPosition.y = value;
        return;
    case Property::Alpha:
        static_cast<Graphic&>(target).color.w = value;
        return;
    }
    assert(false && "unknown tween property");
}
