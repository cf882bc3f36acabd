/*
 * Lays out a level for other fixtures to play through, and gives them the means to wait and to
 * count what was reported. A derived test runs SetUp, calls Build, steps at least one frame so
 * that Start has run, and then acts through the stored pointers. The counters keep no tally of
 * their own: they go through the analytics service's event list each time they are called.
 */
#pragma once
// StoryTest: a story level as the gameplay scene holds one, built in code: the level manager with
// its panels and loading screen, the activity manager over a container of named levels, the
// dialogue label, the analytics facade and the ad manager. Waits are counted in frames of 1/60 s.

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GAScript.h"
#include "game/cutscene/DialogueManager.h"
#include "game/shell/LoadingScript.h"
#include "game/shell/ModeManager.h"
#include "game/story/Activity.h"
#include "game/story/ActivityManager.h"
#include "game/story/GameManager.h"
#include "sdk/analytics/AnalyticsService.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace story_test {

class StoryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        // The mode is a static value that outlives a single test, so it is set afresh here, before
        // any story object exists that could read it.
        Varek::ModeManager::currentmode = Varek::GameModes::DesertVillage;
        GameObject::Create("GAScript").AddComponent<GAScript>();
        GameObject::Create("AdsManager").AddComponent<Varek::Utils::AdsManager>();
    }

    /// Builds the level: `levels` activities named "L0", "L1", ...; Start runs on the next frame.
    void Build(int levels) {
        GameObject& root = GameObject::Create("StoryRoot");
        manager_ = &GameObject::Create("GameManager", root.transform()).AddComponent<GameManager>();
        activities_ =
            &GameObject::Create("ActivityManager", root.transform()).AddComponent<ActivityManager>();
        GameObject& container = GameObject::Create("Activities", root.transform());
        activities_->Activities = container;
        // Levels are the container's only children and are added in order, so child i is level i;
        // Level() relies on that. Each is switched off before it gets its Activity, which leaves
        // it to the managers to switch one on.
        for (int i = 0; i < levels; ++i) {
            GameObject& level = GameObject::Create("Level" + std::to_string(i), container.transform());
            level.SetActive(false);
            level.AddComponent<Activity>().levelname = "L" + std::to_string(i);
        }
        manager_->LevelFailPanel = Panel("LevelFailPanel");
        manager_->LevelCompletePanel = Panel("LevelCompletePanel");
        manager_->PausePanel = Panel("PausePanel");
        manager_->next = GameObject::Create("Next", root.transform()).AddComponent<Button>();
        GameObject& loading = GameObject::Create("Loading");
        // Switched off before its component is added, so the loading screen does not begin to run
        // while the scene is still being built.
        loading.SetActive(false);
        manager_->loading = loading.AddComponent<Varek::Ui::LoadingScript>();
        dialogue_ = &GameObject::Create("DialogueManager").AddComponent<DialogueManager>();
        dialogue_->Dialogue = GameObject::Create("Label").AddComponent<Text>();
        // One task text for each level, under the same index as the level itself.
        for (int i = 0; i < levels; ++i) {
            manager_->LevelTasks.push_back("Task " + std::to_string(i));
        }
    }

    static GameObject& Panel(const std::string& name) {
        GameObject& panel = GameObject::Create(name);
        panel.SetActive(false);
        return panel;
    }

    // Rounds to the nearest frame instead of cutting off, so a product that falls just short, such
    // as 20.999, still gives 21 frames. Half a second is 30.
    void Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

    // Valid only after Build and for an index from 0 to levels - 1, as nothing is checked on the
    // way. It works for inactive levels too, because it goes by position in the container.
    Activity& Level(int index) const {
        return *activities_->Activities->transform().GetChild(index).gameObject().GetComponent<Activity>();
    }

    // Counts the design events whose name matches exactly; each comparison adds 0 or 1. Take the
    // count before and after an action to see what that action alone has sent.
    static int Designs(const std::string& name) {
        int count = 0;
        for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
            count += event["kind"] == "design" && event["name"] == name;
        }
        return count;
    }
    // Level and status must both match, so a start and a completion of the same level are counted
    // apart.
    static int Progressions(const std::string& level, const std::string& status) {
        int count = 0;
        for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
            count += event["kind"] == "progression" && event["level"] == level && event["status"] == status;
        }
        return count;
    }
    static int AllProgressions() {
        int count = 0;
        for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
            count += event["kind"] == "progression";
        }
        return count;
    }
    // Reads the counter of the ad manager that SetUp created, so it must not be called before
    // SetUp.
    static int Interstitials() { return Varek::Utils::AdsManager::Instance().interstitialRequests; }

    // These stay null until Build has run. The scene holds the objects, and the fixture never
    // deletes them.
    GameManager* manager_ = nullptr;
    ActivityManager* activities_ = nullptr;
    DialogueManager* dialogue_ = nullptr;
};

} // namespace story_test
