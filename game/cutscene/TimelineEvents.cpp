/*
 * Turns enabling and disabling into a pair of events, with enabled_ remembering which one is due
 * next.
 */
#include "game/cutscene/TimelineEvents.h"

#include "engine/reflect/TypeRegistry.h"

void TimelineEvents::OnEnable() {
    if (!enabled_) {
        // Set before the event fires, so a listener that asks started() already gets true, and a
        // nested enable can't fire the start twice.
        enabled_ = true;
        OnTimelineStart.Invoke();
    }
}

void TimelineEvents::OnDisable() {
    if (enabled_) {
        enabled_ = false;
        OnTimelineEnd.Invoke();
    }
}

void TimelineEvents::Reflect(TypeRegistry& registry) {
    registry.Add<TimelineEvents>("TimelineEvents")
        .Field("OnTimelineStart", &TimelineEvents::OnTimelineStart)
        .Field("OnTimelineEnd", &TimelineEvents::OnTimelineEnd)
        .ReadOnly("enabled", &TimelineEvents::started);
}
