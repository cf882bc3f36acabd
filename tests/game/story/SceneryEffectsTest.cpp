/*
 * Puts four scene components on objects built in code and checks what each one leaves behind: a
 * texture on a shared material, an object switched off, global shader values, a turned transform,
 * an object shown or hidden. A test sets a component's public fields and then either calls it
 * directly or steps frames so that its per-frame work runs. SceneryTest supplies the helpers, and
 * two fixtures derived from it run the rotor and the sand through tables of cases. Materials are
 * shared by name, so a change made through one renderer shows on another.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlatformService.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/GameTypes.h"
#include "game/story/RotateHeli.h"
#include "game/story/SandParticle.h"
#include "game/story/TSP_WindController.h"
#include "game/story/Texture_Switch.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

class SceneryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
    }

    // Asking twice for one name gives the same Material. The switch tests lean on this: a texture
    // set through one stall's "Cloth" is read back through a stall that was never a target.
    std::shared_ptr<Material> Shared(const char* name) {
        return engine().GetService<MaterialLibrary>().GetOrCreate(name);
    }

    // A renderer on its own object with the named shared materials, in order.
    MeshRenderer& Renderer(const char* object, std::vector<const char*> materials) {
        MeshRenderer& renderer = GameObject::Create(object).AddComponent<MeshRenderer>();
        // The order of the names is the slot order: the second name lands in materials[1], the
        // slot that the switch tests read.
        for (const char* name : materials) {
            renderer.materials.push_back(Shared(name));
        }
        return renderer;
    }

    // Adds 1 for each record of Warning level whose message contains the text, over the whole log
    // history so far. An expected count of 1 after two calls therefore means that the second call
    // stayed silent.
    int WarningsAbout(const std::string& text) const {
        int count = 0;
        for (const LogRecord& record : Log::History()) {
            count += record.level == LogLevel::Warning && record.message.find(text) != std::string::npos;
        }
        return count;
    }
};

// The awning's cloth is the second material of two stalls, and a third stall shares it without
// being a target: all three show each texture in turn, 0, 1, 2, 0, 1.
TEST_F(SceneryTest, TextureSwitchCyclesTheSecondSharedMaterialOfEveryUser) {
    MeshRenderer& left = Renderer("StallLeft", {"Timber", "Cloth"});
    MeshRenderer& right = Renderer("StallRight", {"Timber", "Cloth"});
    MeshRenderer& bystander = Renderer("StallBack", {"Stone", "Cloth"});
    Texture_Switch& flip = GameObject::Create("Switch").AddComponent<Texture_Switch>();
    flip.textures = {"stripes_red", "stripes_blue", "stripes_green"};
    flip.targetRenderers = {&left, &right};
    // Five calls over three textures take the cycle past its end: calls four and five must come
    // back to the first two.
    const std::vector<std::string> expected = {"stripes_red", "stripes_blue", "stripes_green", "stripes_red",
                                               "stripes_blue"};
    for (const std::string& texture : expected) {
        flip.Switch_Texture();
        EXPECT_EQ(bystander.materials[1]->GetTexture("_BaseMap"), texture);
        EXPECT_EQ(left.materials[1]->GetTexture("_BaseMap"), texture);
    }
    // id is the index of the texture that the next call will show. The fifth call showed index 1,
    // so id stands at 2.
    EXPECT_EQ(flip.id, 2);
    EXPECT_FALSE(left.materials[0]->HasTexture("_BaseMap")) << "the first material is left alone";
}

TEST_F(SceneryTest, ARendererWithOneMaterialIsSkippedWithOneWarning) {
    MeshRenderer& single = Renderer("Sign", {"Timber"});
    MeshRenderer& pair = Renderer("Awning", {"Timber", "Cloth"});
    Texture_Switch& flip = GameObject::Create("Switch").AddComponent<Texture_Switch>();
    flip.textures = {"a", "b"};
    // The renderer with one material comes first, so the pair only gets its texture if the switch
    // carries on past the one it skips. The null at the end must be passed over too.
    flip.targetRenderers = {&single, &pair, nullptr};
    flip.Switch_Texture();
    flip.Switch_Texture();
    EXPECT_EQ(pair.materials[1]->GetTexture("_BaseMap"), "b");
    EXPECT_EQ(WarningsAbout("needs a second material"), 1);
    // Two calls over two textures showed indices 0 and 1, and id has wrapped back to 0.
    EXPECT_EQ(flip.id, 0);
}

TEST_F(SceneryTest, ASwitchWithoutTexturesWarnsOnceAndChangesNothing) {
    MeshRenderer& pair = Renderer("Awning", {"Timber", "Cloth"});
    Texture_Switch& flip = GameObject::Create("Switch").AddComponent<Texture_Switch>();
    // textures stays empty here, so there is no index that could be shown. The second call checks
    // that the warning is not repeated.
    flip.targetRenderers = {&pair};
    flip.Switch_Texture();
    flip.Switch_Texture();
    EXPECT_FALSE(pair.materials[1]->HasTexture("_BaseMap"));
    EXPECT_EQ(WarningsAbout("no textures"), 1);
}

TEST_F(SceneryTest, TheEKeyDeactivatesTheSwitchesObject) {
    GameObject& holder = GameObject::Create("Switch");
    holder.AddComponent<Texture_Switch>();
    Device& device = PlatformService::Get().device();
    // A different key comes first, to show that the object reacts to "e" and not to just any key
    // press.
    device.SetKeyDown("q");
    Frames(1);
    EXPECT_TRUE(holder.activeSelf());
    device.SetKeyDown("e");
    Frames(1);
    EXPECT_FALSE(holder.activeSelf());
}

TEST_F(SceneryTest, TheWindControllerWritesItsValuesEveryFrame) {
    TSP_WindController& wind = GameObject::Create("Wind").AddComponent<TSP_WindController>();
    Frames(1);
    // The test has set nothing yet, so these are the values that the component's own fields start
    // with.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("WindSpeed"), 2.41f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("WorldFrequency"), 0.047f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("BendAmount"), 0.047f);
    // Changing the field is enough: the component reads it again on the next frame and sends it to
    // the shader global.
    wind.speed = 6.0f;
    Shader::SetGlobalFloat("BendAmount", 0.5f); // someone else's write is overwritten next frame
    Frames(1);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("WindSpeed"), 6.0f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("BendAmount"), 0.047f);
}

// One row of the rotor table. frames counts every step, the first included, and yaw is 50 degrees
// times frames, brought back into one turn: 8 frames make 400, which is 40.
struct RotorCase {
    const char* name;
    int frames;
    double frameSeconds;
    float yaw; // degrees, 0..360
};

// GoogleTest finds this overload by the argument's type and prints the case by its name instead of
// dumping its bytes.
void PrintTo(const RotorCase& c, std::ostream* out) {
    *out << c.name;
}

class RotorTurn : public SceneryTest, public ::testing::WithParamInterface<RotorCase> {};

// The same number of frames turns the rotor as far whatever each frame lasts.
TEST_P(RotorTurn, FiftyDegreesAFrameAboutItsOwnVerticalAxis) {
    const RotorCase& c = GetParam();
    GameObject& body = GameObject::Create("Helicopter");
    body.transform().SetEulerAngles({0, 30, 0});
    GameObject& rotor = GameObject::Create("Rotor");
    // With false the rotor keeps its local rotation, so it starts at local yaw 0 although the body
    // is turned by 30 degrees. Had its world rotation been kept, it would start at -30 and every
    // expected yaw would be off.
    rotor.transform().SetParent(&body.transform(), false);
    rotor.AddComponent<RotateHeli>();
    // The first frame already turns the rotor, as the OneFrame case expects 50 degrees. The loop
    // below therefore starts at 1, for c.frames steps in all.
    engine().Step(c.frameSeconds); // the component's first frame
    for (int frame = 1; frame < c.frames; ++frame) {
        engine().Step(c.frameSeconds);
    }
    // The yaw is read off the turned forward axis, in the parent's space. atan2 answers in
    // -180..180, so 350 degrees comes out as about -10 and gets 360 added. The margin of 0.01
    // keeps a rounding error just below zero from turning into almost 360.
    const glm::vec3 nose = rotor.transform().localRotation() * glm::vec3(0, 0, 1);
    float yaw = glm::degrees(std::atan2(nose.x, nose.z));
    yaw = yaw < -0.01f ? yaw + 360.0f : yaw;
    EXPECT_NEAR(yaw, c.yaw, 0.01f);
    EXPECT_NEAR(rotor.transform().up().y, 1.0f, 1e-5f) << "stays level";
}

// The three cases of seven frames differ only in frame length, 1/20, 1/60 and 1/240 s, and all
// expect 350 degrees. Scaling the turn by the frame time would break them.
INSTANTIATE_TEST_SUITE_P(Frames, RotorTurn,
                         ::testing::Values(RotorCase{"OneFrame", 1, 1.0 / 60.0, 50.0f},
                                           RotorCase{"SevenFrames", 7, 1.0 / 60.0, 350.0f},
                                           RotorCase{"EightFramesWrapRound", 8, 1.0 / 60.0, 40.0f},
                                           RotorCase{"SevenSlowFrames", 7, 1.0 / 20.0, 350.0f},
                                           RotorCase{"SevenFastFrames", 7, 1.0 / 240.0, 350.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of the sand table. speeds and shown run in step, one entry a frame, and must be equally
// long because the test uses one index for both.
struct SandCase {
    const char* name;
    bool shownBefore;
    std::vector<float> speeds; // one a frame, m/s
    std::vector<bool> shown;   // after each frame
};

void PrintTo(const SandCase& c, std::ostream* out) {
    *out << c.name;
}

class SandAtSpeed : public SceneryTest, public ::testing::WithParamInterface<SandCase> {};

TEST_P(SandAtSpeed, ShowsAboveTenHidesBelowFiveAndKeepsItsStateBetween) {
    const SandCase& c = GetParam();
    GameObject& car = GameObject::Create("Car");
    Rigidbody& body = car.AddComponent<Rigidbody>(); // dynamic and without drag: keeps its speed
    body.drag = 0.0f;
    GameObject& sand = GameObject::Create("Sand");
    sand.SetActive(c.shownBefore);
    SandParticle& effect = car.AddComponent<SandParticle>();
    effect.Car = &body;
    effect.Particle = &sand;
    for (std::size_t i = 0; i < c.speeds.size(); ++i) {
        // 0.6 and 0.8 are the sides of a right triangle with hypotenuse 1, so the velocity's
        // length is the speed in the table. At 12 m/s the parts are 7.2 and 9.6: neither is above
        // ten alone, so the sand only shows if the full length is measured.
        body.velocity = glm::vec3(c.speeds[i] * 0.6f, 0.0f, c.speeds[i] * 0.8f);
        Frames(1);
        EXPECT_EQ(sand.activeSelf(), c.shown[i]) << "at step " << i << ", " << c.speeds[i] << " m/s";
    }
}

// The first case passes 8 m/s twice with different results: shown on the way down from 12, hidden
// after 4. Between five and ten the earlier state decides. The other cases pin both limits as
// strict: exactly 10 does not show and exactly 5 does not hide.
INSTANTIATE_TEST_SUITE_P(
    Speeds, SandAtSpeed,
    ::testing::Values(SandCase{"FastThenSlowingDown", false, {12, 8, 4, 8}, {true, true, false, false}},
                      SandCase{"ExactlyTenDoesNotShow", false, {10}, {false}},
                      SandCase{"ExactlyTenDoesNotHide", true, {10}, {true}},
                      SandCase{"ExactlyFiveDoesNotHide", true, {5}, {true}},
                      SandCase{"ExactlyFiveDoesNotShow", false, {5}, {false}},
                      SandCase{"JustOverTenShows", false, {10.01f}, {true}},
                      SandCase{"JustUnderFiveHides", true, {4.99f}, {false}},
                      SandCase{"StandingStill", true, {0}, {false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The watcher has its effect but no Car. A car at speed 0 would hide the sand, as the
// StandingStill case shows, so sand that stays active means the missing car was not taken for one
// that stands still.
TEST_F(SceneryTest, SandWithoutACarOrEffectDoesNothing) {
    GameObject& sand = GameObject::Create("Sand");
    SandParticle& effect = GameObject::Create("Watcher").AddComponent<SandParticle>();
    effect.Particle = &sand;
    Frames(2);
    EXPECT_TRUE(sand.activeSelf());
}

} // namespace
