/*
 * Runs a launched engine on a data folder and watches the size of the preference file to tell when
 * SQLite's log is copied into it: not during plain frames, but when a scene is opened.
 */
#include "engine/platform/PlatformService.h"

#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/EngineTest.h"

#include <filesystem>
#include <string>

namespace {

class PlatformServiceTest : public DataFolderEngineTest {
protected:
    // If the size cannot be read, file_size returns the largest possible value, so a missing file
    // fails the "less than" check.
    std::uintmax_t StoreFileSize() const {
        std::error_code ignored;
        return std::filesystem::file_size(dataFolder() / "prefs.sqlite", ignored);
    }
};

TEST_F(PlatformServiceTest, OpeningASceneCopiesTheStoresLogIntoItsFile) {
    engine().scenes().AddScene("Menu", [](Scene& scene) { scene.CreateRoot("Menu"); });
    engine().scenes().AddScene("Race", [](Scene& scene) { scene.CreateRoot("Race"); });
    ASSERT_TRUE(engine().Launch());
    // Larger than the limit used below, so this one value decides on which side of it the file
    // size falls.
    PlayerPrefs::SetString("ghost lap", std::string(100'000, 'g'));
    Frames(3);
    EXPECT_LT(StoreFileSize(), 100'000u) << "frames alone never checkpoint";

    ASSERT_TRUE(engine().scenes().LoadSceneNow("Race"));

    EXPECT_GT(StoreFileSize(), 100'000u);
    EXPECT_EQ(PlayerPrefs::GetString("ghost lap", "").size(), 100'000u);
}

} // namespace
