#pragma once
// TweenSystem: the engine service that runs every tween. A tween moves one float property of a
// component (an image's fill, a position axis, a graphic's alpha) from the value it had when the
// tween was made to an end value over a duration, along an easing curve, on scaled time
// (Time::time, held at time scale 0) or real time (Time::unscaledTime).
//
// Tweens advance in OnFrameStart, after the clocks moved and before Start and Update, so gameplay
// code sees this frame's tweened values and a tween made during Update takes its first step on
// the next frame. A tween completes on the first frame at or after its end (the deadline rule of
// Time::Reached): its value is written exactly, then its completion callback runs. A tween whose
// target is destroyed stops silently, without its callback.
//
// Callbacks may start, kill or complete tweens: new tweens join after this frame's pass, and
// finished ones are removed only after it. The list of tweens is reused from frame to frame, so
// a steady state allocates nothing. Use Tween (the factory) and TweenHandle; this class is their
// back end.

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "sdk/tween/Ease.h"
#include "sdk/tween/TweenHandle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class Component;
class Engine;

class TweenSystem final : public EngineService {
public:
    /// What a tween writes on its target.
    enum class Property {
        FillAmount,     // Image::fillAmount
        LocalPositionX, // Transform::localPosition
        LocalPositionY,
        LocalPositionZ,
        AnchoredPositionX, // RectTransform::anchoredPosition
        AnchoredPositionY,
        Alpha, // Graphic::color (alpha)
    };

    explicit TweenSystem(Engine& engine);

    /// The running engine's tween system (installed with the SDK services).
    static TweenSystem& Get();
    /// The running engine's tween system, or nullptr when no engine runs or it was not installed.
    static TweenSystem* Find();

    /// Starts a tween of `property` on `target` (which must have that property) from its current
    /// value to `to`. A duration of 0 or less completes on the next frame.
    TweenHandle Start(Component& target, Property property, float to, double duration);

    bool IsActive(std::uint64_t id) const;
    void SetEase(std::uint64_t id, Ease ease);
    void SetRealTime(std::uint64_t id, bool realTime);
    void SetOnComplete(std::uint64_t id, std::function<void()> callback);
    void Kill(std::uint64_t id, bool complete);
    /// Kills every running tween of `target`; returns how many.
    int KillTweensOf(const Component& target, bool complete);
    /// Running tweens.
    std::size_t activeCount() const;

    void OnFrameStart(double realDeltaSeconds) override;

private:
    struct Record {
        std::uint64_t id = 0;
        Ref<Component> target;
        Property property = Property::FillAmount;
        float from = 0;
        float to = 0;
        double duration = 0;
        double start = 0;   // the clock's reading when the tween began (minus time already run)
        double elapsed = 0; // as of the last frame
        Ease ease = Ease::Linear;
        bool realTime = false;
        bool finished = false;
        std::function<void()> onComplete;
    };

    Record* FindRunning(std::uint64_t id);
    const Record* FindRunning(std::uint64_t id) const;
    /// Ends a record; with `reachEnd` it writes the end value and runs the callback. The record
    /// may move while the callback runs, so callers must not touch it afterwards.
    void Finish(Record& record, bool reachEnd);
    static double Clock(bool realTime);
    static bool Accepts(const Component& target, Property property);
    static float Read(Component& target, Property property);
    static void Write(Component& target, Property property, float value);

    std::vector<Record> tweens_; // ordered by id: new tweens are appended
    std::uint64_t nextId_ = 1;
};
