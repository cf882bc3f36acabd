#pragma once
// TimelineController: starts a cutscene from a trigger or a scene event, now or after a delay,
// and says whether it may offer the skip button; or plays its own timeline on a given player.
// Enabled, it switches the view back to play (when canInitTimeLineManager is set).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Button.h"
#include "game/cutscene/Cutscene.h"

#include <memory>

class TypeRegistry;

class TimelineController : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    ::Cutscene Cutscene = ::Cutscene::GAMESTARTINGTIMELINENEW;
    std::shared_ptr<const TimelineAsset> OverideThisTimeline;
    Ref<Button> SkipButton;
    Ref<PlayableDirector> playableDirector;
    bool canInitTimeLineManager = true;
    bool showSkipBtn = false;

    void Play();
    /// Play() after `Time` seconds of scaled time.
    void Play(float Time);
    void PlayThisTimeline(Ref<PlayableDirector> player);
    void SkipCutscene();

protected:
    void OnEnable() override;

private:
    Sequence PlayAfter(float seconds);
    void LogPlayHead() const;
};
