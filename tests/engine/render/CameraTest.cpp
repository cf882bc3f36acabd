/*
 * Checks how a camera turns ground points into screen pixels and back, and which camera counts as
 * the main one. The projection cases feed the pixel from WorldToScreenPoint to ScreenToWorldPoint,
 * so the two must agree. The kept-view cases project once, change the camera or its rig, and
 * compare with a second camera that got the same change before its first projection. The ground
 * spans world X and Z, and screen y grows downward.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineTest.h"

#include <glm/gtc/quaternion.hpp>
#include <ostream>
#include <string>

namespace {

Camera& MakeCamera(const std::string& name, float depth = 0) {
    Camera& camera = GameObject::Create(name).AddComponent<Camera>();
    camera.depth = depth;
    return camera;
}

class CameraTest : public EngineTest {};

// With the default 5 m half height on a 1080 px tall screen there are 108 px per metre.
struct ProjectionCase {
    const char* name;
    glm::vec3 cameraPosition;
    glm::vec3 cameraEuler; // degrees
    glm::vec3 world;
    glm::vec2 screen;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const ProjectionCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraProjectionTest : public EngineTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjectionTest, MapsTheGroundOntoTheScreenAndBack) {
    const ProjectionCase& c = GetParam();
    Camera& camera = MakeCamera("Camera");
    camera.transform().SetLocalPosition(c.cameraPosition);
    camera.transform().SetEulerAngles(c.cameraEuler);

    const glm::vec2 screen = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-2f);
    const glm::vec3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-3f);
    // The way back lands on the ground plane, so y is compared with zero and not with c.world.y,
    // which is 7 in HeightDoesNotMove.
    EXPECT_EQ(back.y, 0.0f);
    EXPECT_NEAR(back.z, c.world.z, 1e-3f);
}

// A yawed camera has its screen up along (sin, cos) and its screen right along (cos, -sin) in
// world X and Z. In the last case the yaw is -45 degrees and the point is 1.414 m along +Z from
// the camera, which makes 1 m right and 1 m up, so 108 px each way from the centre.
const ProjectionCase kProjectionCases[] = {
    {"TheCameraPositionIsTheScreenCentre", {12, 30, -4}, {0, 0, 0}, {12, 0, -4}, {960, 540}},
    {"PlusZIsUpOnScreen", {0, 30, 0}, {0, 0, 0}, {0, 0, 1}, {960, 432}},
    {"PlusXIsRightOnScreen", {0, 30, 0}, {0, 0, 0}, {2, 0, 0}, {1176, 540}},
    {"HeightDoesNotMove", {0, 30, 0}, {0, 0, 0}, {2, 7, 0}, {1176, 540}},
    {"AYawOfNinetyTurnsPlusXUp", {0, 30, 0}, {0, 90, 0}, {1, 0, 0}, {960, 432}},
    {"APitchedDownCameraKeepsItsYaw", {0, 30, 0}, {90, 90, 0}, {1, 0, 0}, {960, 432}},
    {"AnOffsetTurnedCamera", {10, 30, 10}, {0, -45, 0}, {10, 0, 10 + 1.41421356f}, {960 + 108, 540 - 108}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CameraProjectionTest, ::testing::ValuesIn(kProjectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pixels per metre are the screen height over twice orthographicSize: 600 / 20 = 30, so the point
// lies 120 px right of the centre and 150 px above it.
TEST_F(CameraTest, TheZoomFollowsOrthographicSizeAndTheScreenHeight) {
    Camera& camera = MakeCamera("Camera");
    camera.orthographicSize = 10;
    Screen::SetResolution(800, 600); // 30 px per metre
    const glm::vec2 screen = camera.WorldToScreenPoint({4, 0, 5});
    EXPECT_NEAR(screen.x, 400 + 120, 1e-3f);
    EXPECT_NEAR(screen.y, 300 - 150, 1e-3f);
    const glm::vec2 explicitSize = camera.WorldToScreenPoint({4, 0, 5}, {1920, 1080}); // 54 px per metre
    EXPECT_NEAR(explicitSize.x, 960 + 216, 1e-3f);
}

// A disabled camera and one on an inactive object are both passed over, whatever their depth. With
// no camera at all the result is null.
TEST_F(CameraTest, MainIsTheEnabledCameraWithTheHighestDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& chase = MakeCamera("Chase", 1);
    Camera& overview = MakeCamera("Overview", 5);
    Camera& replay = MakeCamera("Replay", 9);
    replay.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &overview);
    overview.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &chase);
    replay.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &replay);
    // A frame is run before the next check, so that the destroy has been carried out by then.
    Object::Destroy(replay.gameObject());
    Frames(1);
    EXPECT_EQ(Camera::main(), &chase);
}

TEST_F(CameraTest, OnADepthTieTheCameraEnabledFirstIsMain) {
    Camera& first = MakeCamera("First", 2);
    MakeCamera("Second", 2);
    EXPECT_EQ(Camera::main(), &first);
}

// The view behind the projection is kept between calls: moving the camera, or its rig, must
// still show at once. The answer must be the one a camera placed there from the start gives.
struct ViewChange {
    const char* name;
    void (*apply)(Transform& camera, Transform& rig);
};

void PrintTo(const ViewChange& c, std::ostream* out) {
    *out << c.name;
}

class CameraKeptViewTest : public EngineTest, public ::testing::WithParamInterface<ViewChange> {};

TEST_P(CameraKeptViewTest, TheProjectionFollowsAMoveMadeAfterItWasUsed) {
    Screen::SetResolution(1920, 1080);
    const glm::vec3 world(3, 0, -2);
    Camera& kept = MakeCamera("Kept");
    Transform& keptRig = GameObject::Create("KeptRig").transform();
    kept.transform().SetParent(&keptRig, false);
    // Makes the camera build the view it keeps; without this call there would be no stale view to
    // catch. The point shows at (1284, 756), 3 m right and 2 m down at 108 px per metre.
    const glm::vec2 before = kept.WorldToScreenPoint(world);
    GetParam().apply(kept.transform(), keptRig);

    Camera& fresh = MakeCamera("Fresh");
    Transform& freshRig = GameObject::Create("FreshRig").transform();
    fresh.transform().SetParent(&freshRig, false);
    GetParam().apply(fresh.transform(), freshRig);

    const glm::vec2 after = kept.WorldToScreenPoint(world);
    // Rules out a change that leaves the point where it was, which a stale view would pass. Moving
    // the camera to (4, 10, 1), for example, puts the point at (852, 864).
    EXPECT_NE(after, before);
    EXPECT_EQ(after, fresh.WorldToScreenPoint(world));
    EXPECT_EQ(kept.ScreenToWorldPoint({100, 200}), fresh.ScreenToWorldPoint({100, 200}));
}

INSTANTIATE_TEST_SUITE_P(Changes, CameraKeptViewTest,
                         ::testing::Values(ViewChange{"TheCameraMoves",
                                                      [](Transform& camera, Transform&) {
                                                          camera.SetLocalPosition({4, 10, 1});
                                                      }},
                                           ViewChange{"TheCameraTurns",
                                                      [](Transform& camera, Transform&) {
                                                          camera.SetLocalEulerAngles({90, 30, 0});
                                                      }},
                                           ViewChange{"ItsRigMoves",
                                                      [](Transform&, Transform& rig) {
                                                          rig.SetPosition({-6, 0, 2});
                                                      }},
                                           ViewChange{"ItsRigTurns",
                                                      [](Transform&, Transform& rig) {
                                                          rig.SetEulerAngles({0, 45, 0});
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
