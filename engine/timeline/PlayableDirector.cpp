/*
 * Drives a play head over a timeline's sorted markers and its spans. Each Update moves the head,
 * fires the markers passed and then switches the bound objects to match the spans. Reactions can
 * call back into Play, SetTime or Stop, so the jump counter is compared around every call that
 * runs them. Times are compared with a tolerance of 1e-9 to absorb rounding in the summed frame
 * times.
 */
#include "engine/timeline/PlayableDirector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>

void PlayableDirector::Awake() {
    if (playOnAwake && playableAsset) {
        Play();
    }
}

void PlayableDirector::Play() {
    if (!playableAsset) {
        Log::Warning("Timeline", gameObject().Name() + ": Play without a timeline");
        return;
    }
    // Counted first, so a Play called from a marker reaction ends the running pass. The spans are
    // applied at once, so objects have their state for time 0 before the next Update.
    ++jumps_;
    time_ = 0.0;
    cursor_ = 0.0;
    playing_ = true;
    paused_ = false;
    WarnAboutUnboundNames();
    ApplySpans(0.0);
}

void PlayableDirector::Play(std::shared_ptr<const TimelineAsset> timeline) {
    playableAsset = std::move(timeline);
    Play();
}

void PlayableDirector::Stop() {
    ++jumps_;
    playing_ = false;
    paused_ = false;
}

void PlayableDirector::Pause() {
    // Pausing a stopped director does nothing, so a later Play is not affected by it.
    paused_ = playing_;
}

void PlayableDirector::Resume() {
    paused_ = false;
}

double PlayableDirector::duration() const {
    return playableAsset ? playableAsset->duration() : 0.0;
}

void PlayableDirector::SetTime(double seconds) {
    ++jumps_;
    time_ = std::clamp(seconds, 0.0, duration());
    // The cursor moves with the head: markers before the new time are skipped, while one exactly
    // at it fires on the next Update.
    cursor_ = time_;
    if (playing_) {
        ApplySpans(time_);
    }
}

void PlayableDirector::Update() {
    if (!playing_ || paused_ || !playableAsset) {
        return;
    }
    const unsigned jumps = jumps_;
    const double to = time_ + Time::deltaTime();
    const bool ends = to >= playableAsset->duration() - 1e-9;
    // The head is moved before the markers fire, so a reaction that reads the time sees this
    // frame's value, never more than the duration.
    time_ = std::min(to, playableAsset->duration());
    FireMarkersBefore(time_, ends);
    // A reaction moved the head or stopped the director. Going on would overwrite the cursor it
    // set and apply spans over its choice.
    if (jumps != jumps_) {
        return;
    }
    cursor_ = time_;
    ApplySpans(time_);
    if (ends) {
        // Cleared before the signal is raised, so a handler can call Play again without this line
        // undoing it.
        playing_ = false;
        stopped.Invoke();
    }
}

void PlayableDirector::FireMarkersBefore(double limit, bool inclusive) {
    const unsigned jumps = jumps_;
    // Holds the asset for the whole loop, since a reaction may replace the director's asset while
    // its markers are being walked.
    const std::shared_ptr<const TimelineAsset> asset = playableAsset;
    for (const TimelineAsset::Marker& marker : asset->markers()) {
        if (marker.time < cursor_ - 1e-9) {
            continue;
        }
        // With cursor 1.0 and limit 1.5, a marker at 1.0 fires and one at 1.5 waits for the next
        // frame, whose cursor is 1.5. At the end the limit is inclusive, as no later frame would
        // fire it. Returning early relies on the markers being sorted by time.
        if (marker.time > limit + 1e-9 || (!inclusive && marker.time >= limit - 1e-9)) {
            return;
        }
        for (SignalReaction& reaction : signals) {
            if (reaction.signal == marker.signal) {
                reaction.reaction.Invoke();
            }
        }
        if (jumps != jumps_ || !isActiveAndEnabled()) {
            return;
        }
    }
}

void PlayableDirector::ApplySpans(double at) {
    for (const TimelineBinding& binding : bindings) {
        GameObject* target = binding.target.Get();
        if (target == nullptr) {
            continue;
        }
        // An object whose binding name appears in no span is left as it is, not switched off.
        bool named = false;
        bool covered = false;
        for (const TimelineAsset::Span& span : playableAsset->spans()) {
            if (span.binding == binding.name) {
                named = true;
                // The start counts and the end does not: with spans 0..2 and 2..4, time 2 belongs
                // to the second only. A span that reaches the duration is therefore off once the
                // timeline ends.
                covered = covered || (at >= span.start - 1e-9 && at < span.end - 1e-9);
            }
        }
        if (named && target->activeSelf() != covered) {
            target->SetActive(covered);
        }
    }
}

GameObject* PlayableDirector::Bound(const std::string& name) const {
    // The first binding with the name wins. Null means either no such binding or one whose target
    // is not there.
    for (const TimelineBinding& binding : bindings) {
        if (binding.name == name) {
            return binding.target.Get();
        }
    }
    return nullptr;
}

void PlayableDirector::WarnAboutUnboundNames() const {
    // Warns once per span, so a missing name used by three spans is logged three times.
    for (const TimelineAsset::Span& span : playableAsset->spans()) {
        if (Bound(span.binding) == nullptr) {
            Log::Warning("Timeline", gameObject().Name() + ": timeline " + playableAsset->name() +
                                         " binds '" + span.binding +
                                         "', which this director does not supply");
        }
    }
}

void PlayableDirector::Reflect(TypeRegistry& registry) {
    registry.Record<TimelineBinding>("TimelineBinding")
        .Field("name", &TimelineBinding::name)
        .Field("target", &TimelineBinding::target);
    registry.Record<SignalReaction>("SignalReaction")
        .Field("signal", &SignalReaction::signal)
        .Field("reaction", &SignalReaction::reaction);
    // Writing "time" goes through SetTime, so it is clamped and counts as a jump. The cast picks
    // the Play without arguments from the two overloads.
    registry.Add<PlayableDirector>("PlayableDirector")
        .Field("playableAsset", &PlayableDirector::playableAsset)
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Field("bindings", &PlayableDirector::bindings)
        .Field("signals", &PlayableDirector::signals)
        .Property("time", &PlayableDirector::time, &PlayableDirector::SetTime)
        .ReadOnly("duration", &PlayableDirector::duration)
        .ReadOnly("isPlaying", &PlayableDirector::isPlaying)
        .Operation("Play", static_cast<void (PlayableDirector::*)()>(&PlayableDirector::Play))
        .Operation("Stop", &PlayableDirector::Stop)
        .Operation("Pause", &PlayableDirector::Pause)
        .Operation("Resume", &PlayableDirector::Resume);
}
