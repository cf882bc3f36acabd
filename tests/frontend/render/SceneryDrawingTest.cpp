/*
 * Draws small scenes into a 400 x 400 picture and checks them by counting pixels, reading one
 * pixel, searching the log or asking the dust service. The fixture puts the camera in place before
 * a test adds its objects, so a world position maps to a known pixel. Each Draw shows the state
 * the objects have at that call, which lets a test change something between two frames and
 * compare.
 */
#ifdef SANDLINE_HAS_FRONTEND

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SandSpray.h"
#include "engine/render/ShapeRenderer.h"
#include "frontend/render/DustTrail.h"
#include "tests/frontend/FrontendFixture.h"

#include <memory>

namespace {

class SceneryDrawingTest : public FrontendFixture {
protected:
    // A camera 10 m tall over the origin: 40 pixels a metre on a 400 x 400 picture.
    void SetUp() override {
        FrontendFixture::SetUp();
        GameObject& eye = GameObject::Create("Camera");
        eye.transform().SetLocalPosition({0, 20, 0});
        eye.AddComponent<Camera>().orthographicSize = 5;
    }
    // A pale awning 3 m square at (x, 0) with the shared cloth as its second material.
    GameObject& Awning(float x, std::shared_ptr<Material> cloth) {
        GameObject& awning = GameObject::Create("Awning");
        awning.transform().SetLocalPosition({x, 0, 0});
        ShapeRenderer& shape = awning.AddComponent<ShapeRenderer>();
        shape.size = {3, 3};
        shape.color = {0.95f, 0.95f, 0.95f, 1};
        // Each awning gets a Poles material of its own, so the cloth is all that two awnings
        // share.
        awning.AddComponent<MeshRenderer>().materials = {std::make_shared<Material>("Poles"), cloth};
        return awning;
    }
    // Pixels of the 2 m about a world point in the teal cloth's colour.
    int TealAround(float x) const {
        // For x = -2.5, cx is 200 - 100 = 100, so the counted square runs from 60 to 140 across
        // and 160 to 240 down. Its 6400 pixels lie inside the awning's 120-pixel square, so no
        // ground is counted.
        const int cx = 200 + static_cast<int>(x * 40);
        return CountNear(UiRect{static_cast<float>(cx - 40), 160, 80, 80},
                         {42 / 255.0f, 127 / 255.0f, 122 / 255.0f, 1}, 0.12f);
    }
};

TEST_F(SceneryDrawingTest, EverySurfaceSharingTheClothShowsItsTexture) {
    auto cloth = std::make_shared<Material>("Cloth");
    Awning(-2.5f, cloth);
    Awning(2.5f, cloth);
    Draw(400, 400);
    EXPECT_EQ(TealAround(-2.5f), 0) << "no texture yet: the plain colour";
    // Set after a frame has already used the cloth, so a look kept from that frame would fail the
    // counts below.
    cloth->SetTexture("_BaseMap", "awning_teal");
    Draw(400, 400);
    EXPECT_GT(TealAround(-2.5f), 800);
    EXPECT_GT(TealAround(2.5f), 800) << "the other user of the cloth changes too";
}

TEST_F(SceneryDrawingTest, AnUnknownTextureLeavesTheSurfacePlainWithOneWarning) {
    auto cloth = std::make_shared<Material>("Cloth");
    cloth->SetTexture("_BaseMap", "no_such_cloth");
    Awning(0.0f, cloth);
    Draw(400, 400);
    // The second frame needs the missing texture again; a warning per frame would make the count
    // 2.
    Draw(400, 400);
    EXPECT_TRUE(Near(At({200, 200}), {0.95f, 0.95f, 0.95f, 1}, 0.03f));
    int warnings = 0;
    for (const LogRecord& record : Log::History()) {
        warnings += record.message.find("no_such_cloth") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(SceneryDrawingTest, AnEnabledSandSprayRaisesPuffsAndAHiddenOneNone) {
    GameObject& spray = GameObject::Create("Spray");
    spray.AddComponent<SandSpray>();
    DustTrail& dust = engine().GetService<DustTrail>();
    for (int frame = 0; frame < 30; ++frame) {
        engine().Step();
        Draw(400, 400);
    }
    // The full sum is 2 x 20 x 0.5 = 20, so 16 leaves room for four puffs.
    EXPECT_GE(dust.count(), 16u) << "two streams at 20 puffs a second for half a second";
    spray.SetActive(false);
    // Cleared after the spray is hidden, so that 0 at the end means no new puff was raised.
    dust.Clear();
    for (int frame = 0; frame < 30; ++frame) {
        engine().Step();
        Draw(400, 400);
    }
    EXPECT_EQ(dust.count(), 0u);
}

} // namespace

#endif
