#pragma once
// PlayableDirector: plays a TimelineAsset on scene objects. While playing, the play head moves by
// the frame's scaled time (so it stands still at time scale 0); every frame each bound object is
// active exactly while one of its spans covers the play head, and every signal marker the play
// head passed since the last frame fires its reactions, in time order. Setting `time` jumps the
// play head without firing the markers it skipped: the spans and markers from the new time on
// still play, so a cutscene skipped to its last moments still fires its end signals. At the end
// (duration reached) the remaining markers fire, the spans are applied for the end time and the
// director stops; Stop leaves the bound objects as they are.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/timeline/SignalReaction.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineBinding.h"

#include <memory>
#include <vector>

class TypeRegistry;

class PlayableDirector : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    std::shared_ptr<const TimelineAsset> playableAsset;
    bool playOnAwake = false;
    std::vector<TimelineBinding> bindings;
    std::vector<SignalReaction> signals;

    /// Raised once when a timeline has played to its end.
    Signal<> stopped;

    /// Plays `playableAsset` from time 0.
    void Play();
    /// Makes `timeline` the played asset and plays it from time 0.
    void Play(std::shared_ptr<const TimelineAsset> timeline);
    void Stop();
    void Pause();
    void Resume();

    double time() const { return time_; }
    /// Moves the play head to `seconds` (clamped to the timeline) and applies the spans there.
    void SetTime(double seconds);
    /// The asset's duration, 0 without one.
    double duration() const;
    bool isPlaying() const { return playing_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void FireMarkersBefore(double limit, bool inclusive);
    void ApplySpans(double at);
    void WarnAboutUnboundNames() const;
    GameObject* Bound(const std::string& name) const;

    double time_ = 0.0;
    /// Markers at or after this time have not fired yet.
    double cursor_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    /// Bumped by every Play, SetTime and Stop, so a marker reaction that moves the play head ends
    /// the pass that fired it.
    unsigned jumps_ = 0;
};
