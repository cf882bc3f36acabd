/*
 * Launches a scene with a ModeManager and three inactive mode roots, once for each mode number
 * from 0 to 4. The manager must activate the root that belongs to the mode and destroy the other
 * two.
 */
#include "game/shell/ModeManager.h"

#include "engine/core/SceneManager.h"
#include "game/GameTypes.h"
#include "tests/support/EngineTest.h"

namespace {

using Varek::GameModes;
using Varek::ModeManager;

class ModeManagerTest : public EngineTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ModeManagerTest, KeepsOnlyTheRootOfTheChosenModeAndDestroysTheOthers) {
    RegisterGameTypes();
    const auto [mode, keptIndex] = GetParam();
    // The mode is static and is set before Launch, since the manager has made its choice by the
    // time Launch returns.
    ModeManager::currentmode = static_cast<GameModes>(mode);
    engine().scenes().AddScene("Gameplay", [](Scene& scene) {
        ModeManager& manager = scene.CreateRoot("ModeManager").AddComponent<ModeManager>();
        for (const char* name : {"Story", "Stunt", "Timed"}) {
            GameObject& root = scene.CreateRoot(name);
            // Starting inactive proves that the manager switches the kept root on.
            root.SetActive(false);
            manager.modesObjects.emplace_back(root);
        }
    });
    ASSERT_TRUE(engine().Launch());
    const char* names[] = {"Story", "Stunt", "Timed"};
    for (int i = 0; i < 3; ++i) {
        GameObject* root = SceneManager::GetActiveScene().FindRoot(names[i]);
        if (i == keptIndex) {
            ASSERT_NE(root, nullptr);
            EXPECT_TRUE(root->activeInHierarchy()) << names[i];
        } else {
            EXPECT_EQ(root, nullptr) << names[i] << " should be destroyed";
        }
    }
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().RootObjects().size(), 2u) << "the manager and the kept root";
}

// Each pair is a mode and the index of its root: modes 1 and 3 share "Story", 0 and 4 share
// "Timed", and 2 alone keeps "Stunt".
INSTANTIATE_TEST_SUITE_P(Modes, ModeManagerTest,
                         ::testing::Values(std::pair{0, 2}, std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 0},
                                           std::pair{4, 2}));

} // namespace
