#pragma once
// TimelineEvents: on an object a cutscene switches on and off; turns that into a start event and
// an end event, each start followed by at most one end.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class TypeRegistry;

class TimelineEvents : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    Event OnTimelineStart;
    Event OnTimelineEnd;

    /// The start event has fired and the end event has not.
    bool started() const { return enabled_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool enabled_ = false;
};
