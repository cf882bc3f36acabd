/*
 * Checks how CameraDirector picks among virtual cameras and carries the pick to an output
 * transform and zoom. The fixture builds a downward-looking output and a director; Shot adds
 * cameras, and the tests run a frame before they look at the result. Higher priority is expected
 * to win over the latest activation, and with no camera left the output keeps its place. Blending
 * and the effect of zoom on a real Camera are checked on top of that.
 */
#include "sdk/camrig/CameraDirector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/render/Camera.h"
#include "sdk/camrig/VirtualCamera.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <gtest/gtest.h>

class CameraDirectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& main = GameObject::Create("MainCamera");
        main.transform().SetEulerAngles({90, 0, 0}); // the render camera looks straight down
        GameObject& brain = GameObject::Create("Brain");
        director_ = &brain.AddComponent<CameraDirector>();
        director_->output = main.transform();
        output_ = &main.transform();
    }
    // The object is switched off before the component is added, so a camera made with active =
    // false has not been activated yet and does not count as the most recent one until
    // SetActive(true).
    VirtualCamera& Shot(const std::string& name, glm::vec3 position, float zoom = 1.0f, bool active = true) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.SetActive(active);
        auto& camera = object.AddComponent<VirtualCamera>();
        camera.zoom = zoom;
        return camera;
    }
    CameraDirector* director_ = nullptr;
    Transform* output_ = nullptr;
};

TEST_F(CameraDirectorTest, ShowsTheMostRecentlyActivatedCamera) {
    VirtualCamera& wide = Shot("Wide", {0, 50, 0}, 0.5f);
    VirtualCamera& close = Shot("Close", {10, 20, 10}, 2.0f, false);
    Frames(1);
    EXPECT_EQ(director_->activeCamera(), &wide);
    EXPECT_EQ(output_->position(), glm::vec3(0, 50, 0));
    EXPECT_FLOAT_EQ(director_->outputZoom, 0.5f);

    close.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(director_->activeCamera(), &close);
    EXPECT_EQ(output_->position(), glm::vec3(10, 20, 10));
    EXPECT_FLOAT_EQ(director_->outputZoom, 2.0f);

    wide.SetEnabled(false);
    wide.SetEnabled(true); // activated again: back in front
    Frames(1);
    EXPECT_EQ(director_->activeCamera(), &wide);
}

TEST_F(CameraDirectorTest, FallsBackToTheLatestCameraStillActive) {
    VirtualCamera& first = Shot("First", {1, 0, 0});
    VirtualCamera& second = Shot("Second", {2, 0, 0});
    VirtualCamera& third = Shot("Third", {3, 0, 0});
    Frames(1);
    ASSERT_EQ(director_->activeCamera(), &third);
    second.gameObject().SetActive(false);
    third.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(director_->activeCamera(), &first);
    Object::Destroy(first.gameObject());
    Frames(1);
    EXPECT_EQ(director_->activeCamera(), nullptr);
    EXPECT_EQ(output_->position(), glm::vec3(1, 0, 0)) << "with nothing to show the output stays";
}

TEST_F(CameraDirectorTest, HigherPriorityWinsOverRecency) {
    VirtualCamera& important = Shot("Important", {1, 0, 0});
    important.priority = 5;
    Shot("Later", {2, 0, 0});
    Frames(1);
    EXPECT_EQ(director_->activeCamera(), &important);
}

TEST_F(CameraDirectorTest, BlendsPositionYawAndZoomOverTheBlendTime) {
    director_->blendTime = 1.0f;
    Shot("From", {0, 10, 0}, 1.0f);
    Frames(1); // the first camera is a cut
    // Created inactive so that its yaw is in place before activation starts the blend.
    VirtualCamera& to = Shot("To", {100, 10, 0}, 3.0f, false);
    to.transform().SetEulerAngles({0, 90, 0});
    to.gameObject().SetActive(true);
    // 30 frames are 0.5 s of the 1 s blend: x from 0 to 100 gives 50, zoom from 1 to 3 gives 2,
    // and yaw from 0 to 90 gives 45.
    Frames(30); // half-way: ease-in-out is at one half
    EXPECT_TRUE(director_->isBlending());
    EXPECT_NEAR(output_->position().x, 50.0f, 2.0f);
    EXPECT_NEAR(director_->outputZoom, 2.0f, 0.05f);
    EXPECT_NEAR(glm::degrees(PhysicsPose::YawOf(output_->rotation())), 45.0f, 2.0f);
    Frames(31);
    EXPECT_FALSE(director_->isBlending());
    EXPECT_NEAR(output_->position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(output_->forward().y, -1.0f, 1e-3f) << "the render camera still looks down";
}

TEST_F(CameraDirectorTest, ARenderCameraOnTheOutputShowsTheZoomAgainstItsOwnSize) {
    Camera& camera = output_->gameObject().AddComponent<Camera>();
    camera.orthographicSize = 28.0f;
    Shot("Wide", {0, 10, 0}, 0.7f);
    // The size is the scene's own divided by the zoom: 28 / 0.7 = 40, and then 28 / 1.4 = 20.
    // Dividing the previous result instead would give 40 / 1.4 = 28.6.
    Frames(1);
    EXPECT_NEAR(camera.orthographicSize, 40.0f, 1e-3f) << "a zoom under 1 shows more ground";
    Shot("Close", {0, 10, 0}, 1.4f);
    Frames(1);
    EXPECT_NEAR(camera.orthographicSize, 20.0f, 1e-3f)
        << "measured from the scene's size, not the last shot's";
    // A zoom of 0 would make that division infinite, so the director must still yield a finite,
    // positive size.
    Shot("Broken", {0, 10, 0}, 0.0f);
    Frames(1);
    EXPECT_TRUE(std::isfinite(camera.orthographicSize));
    EXPECT_GT(camera.orthographicSize, 0.0f);
}
