#pragma once
// TimelineManager: the story scene's cutscene service. It switches the view between play and
// cutscene (the on-foot player, the cutscene camera, the fade groups of the on-screen controls,
// the objects shown only in one of the two), plays a cutscene by its id on the scene's timeline
// player, offers the skip button 2 s into a skippable cutscene, and skips by moving the play head
// to 0.2 s before the end, so the cutscene's end signals still fire.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/cutscene/Cutscene.h"

#include <memory>
#include <vector>

class TimelineController;
class TypeRegistry;

class TimelineManager : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    static constexpr double kSkipButtonDelay = 2.0;
    static constexpr double kSkipLeadOut = 0.2;

    static inline Ref<TimelineManager> _Instance;
    static TimelineManager* Instance() { return _Instance.Get(); }
    /// The cutscene being started may offer the skip button; kept across scene loads.
    static inline bool CanShowSkipBtn = false;

    Ref<GameObject> CutsceneCamera;
    std::vector<Ref<CanvasGroup>> Fade;
    Ref<Button> SkipButton;
    Ref<PlayableDirector> playableDirector;
    std::vector<std::shared_ptr<const TimelineAsset>> Custscens;
    Cutscene CurrentCutscene = Cutscene::GAMESTARTINGTIMELINENEW;
    Ref<GameObject> AllCutscenesAssets;
    std::vector<Ref<GameObject>> CutscenesShowObject;
    std::vector<Ref<GameObject>> CutscenesHideObjects;
    Ref<TimelineController> level1AuctionTrigger;
    Ref<GameObject> level1AuctionTimeLine;
    bool skipBtnPressed = false;

    void Init() { isTimeLine(false); }
    void isTimeLine(bool status);
    void SetAllTimeLineAssets();
    void PlayFromTimelines(Cutscene currentCutscene);
    void PlayFromTimelines(int index);
    void ShowSkipBtn();
    void SkipCutscene();
    void DisableSkipBtnOnFinish();
    void ShowAuctionTimeLine();

protected:
    void Awake() override;
};
