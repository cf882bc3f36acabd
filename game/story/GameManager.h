#pragma once
// GameManager: the controller of one story level, for the village missions and the drift races
// alike. On its first frame it asks the ActivityManager to start the stored level; it answers the
// pause, resume, restart, menu and next buttons, shows the fail panel on the first GameOver and the
// win panel `time` seconds after the first ActivityCompleted, and then stores the next level
// index (in order up to the last level, then a random replay). It also offers the small
// operations that activities, trigger volumes, timeline signals and buttons bind: time control
// around cutscenes and panels, the on-foot player's placement and animation, the hand-over of the
// screen between play and cutscene cameras, and placing the car the garage chose.
// Flow events go to analytics as "Level_" + level name + suffix.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

class TypeRegistry;

namespace Varek::Ui {
class LoadingScript;
}

class GameManager : public Component {
public:
    // Defined beside the reset of the statics, so registering this type links that reset too.
    static void Reflect(TypeRegistry& registry);

    /// The manager of the running scene; a later one replaces an earlier one.
    static inline Ref<GameManager> Instance;
    /// The garage's chosen car index; written by the garage, read when a story level places the car.
    static inline int carselected = 0;

    int totalLevels = 8;
    Ref<Button> next;
    Ref<GameObject> player;
    Ref<GameObject> LevelFailPanel;
    Ref<GameObject> LevelCompletePanel;
    Ref<GameObject> PausePanel;
    Ref<GameObject> ObjectivePanel;
    Ref<Varek::Ui::LoadingScript> loading;
    std::vector<std::string> LevelTasks;
    Ref<Button> AudioButton;
    std::vector<Ref<GameObject>> cars;
    bool failed = false;
    bool won = false;

    void Pause();
    void Resume();
    void Restart();
    void Menu();
    void Next();
    void GameOver();
    void ActivityCompleted(float time);
    void SetNextLevelId();
    void AudioButtonFunction();
    void SoundStartCheck();
    void LevelTask();
    void HideLevelTask();
    void SkipOpen();
    void SkipClose();
    void LevelSkip() {}
    void CutsceneOpen();
    void CutsceneEnd();
    void ClosePanelCutscene();
    void FadeIn();
    void infoshow();
    void infoclose();
    void SendEvent(std::string msg);
    void BigBannerShow(bool v);
    void Init();

    void playerActive(bool status);
    void PlayerPositionAndRotation(Ref<Transform> DummyPosition);
    void PlayerRigidBody();
    void PlayerRun(bool runstate);
    void PlayerCrawl(bool Crawlstate);
    void Animationtrue(std::string anim);
    void Animationfalse(std::string anim);
    void LayerWaitSetTrue(int index);
    void LayerWaitSetFalse(int index);
    void ChangeAnimator(Ref<Animator> Anim);
    void NullAnimator(Ref<Animator> Anim);
    void PlayerControlOff(Ref<GameObject> Camera);
    void PlayerControlON(Ref<GameObject> Camera);
    void CnavasGroupAlphaOff();
    void CnavasGroupAlphaON();
    void SpawnSelectedCar(Ref<Transform> spawnpoint);

    /// The level index of the running mode's progress.
    static int LevelIndex();

protected:
    void Awake() override;
    void Start() override;

private:
    Sequence WinSequence(float time);
    Sequence FadeWait();
    std::string EventName(const char* suffix) const;
    Animator* PlayerAnimator() const;
    /// The first fade group of the cutscene service: shown and touchable, or neither.
    static void SetControlsShown(bool shown);
    /// The first object the cutscene service hides during a cutscene.
    static void SetGameplayObjectShown(bool shown);
};
