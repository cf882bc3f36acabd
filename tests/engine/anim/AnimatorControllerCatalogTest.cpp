/*
 * Loads folders of JSON animator controllers into the engine's library and checks what can be
 * found there afterwards. Each test writes its own files to a scratch folder, calls Load, then
 * looks either through an Animator or directly in the library and the error text. The files must
 * be written before Load is called.
 */
#include "engine/anim/AnimatorControllerCatalog.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScratchPath.h"

#include <filesystem>
#include <fstream>

namespace {

class AnimatorControllerCatalogTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Clears whatever an interrupted earlier run left behind, since a stray file in the folder
        // would be loaded along with the test's own.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        EngineTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    void Write(const std::string& file, const std::string& text) { std::ofstream(folder_ / file) << text; }
    AnimatorControllerLibrary& library() { return engine().GetService<AnimatorControllerLibrary>(); }

    std::filesystem::path folder_ = ScratchPath("sandline-animators");
};

TEST_F(AnimatorControllerCatalogTest, NamesEachControllerAfterItsFileWithItsParametersAndLayers) {
    Write("Panel.json", R"({"parameters": [{"name": "Open", "type": "Bool", "default": true}],
                            "layers": [{"name": "Wait", "weight": 0.5}]})");
    std::string error;
    ASSERT_TRUE(AnimatorControllerCatalog::Load(folder_, library(), error)) << error;
    Animator& animator = GameObject::Create("Panel").AddComponent<Animator>();
    ASSERT_TRUE(animator.SetRuntimeAnimatorControllerByName("Panel"));
    EXPECT_TRUE(animator.GetBool("Open"));
    // The file's first listed layer has index 1, because index 0 is the base layer.
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.5f);
}

TEST_F(AnimatorControllerCatalogTest, NamesEveryBadFileAndWhy) {
    Write("Good.json", R"({"parameters": [{"name": "RUN", "type": "Bool"}]})");
    Write("Typo.json", R"({"parameters": [{"name": "RUN", "type": "Boolean"}]})");
    Write("Twice.json",
          R"({"parameters": [{"name": "RUN", "type": "Bool"}, {"name": "RUN", "type": "Float"}]})");
    std::string error;
    // One bad file makes Load return false, yet the good one is still registered and the error
    // text gathers the complaints about both bad files.
    EXPECT_FALSE(AnimatorControllerCatalog::Load(folder_, library(), error));
    EXPECT_NE(library().Find("Good"), nullptr);
    EXPECT_EQ(library().Find("Typo"), nullptr);
    EXPECT_NE(error.find("Typo.json: /parameters/0/type: \"Boolean\" is not a parameter type"),
              std::string::npos)
        << error;
    // The path in the message counts from zero, so /parameters/1 is the second RUN, the one that
    // repeats a name.
    EXPECT_NE(error.find("Twice.json: /parameters/1/name: \"RUN\" is empty or given twice"),
              std::string::npos)
        << error;
}

} // namespace
