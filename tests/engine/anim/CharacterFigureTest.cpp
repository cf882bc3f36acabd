/*
 * Checks that a CharacterFigure turns its animator's Walk and Cheer bools into a pose, moves the
 * limb transforms to show it, and carries the whole figure forward while walking. The fixture
 * builds a parent object with an Animator and a figure, then hangs six child shapes on it at known
 * rest positions. Tests set bools, step frames and measure the limbs against those rest positions.
 * Movement, colours and a borrowed animator are covered by separate tests.
 */
#include "engine/anim/CharacterFigure.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace {

// A figure with its four limbs, a body and a head, driven by an animator with Walk and Cheer.
class CharacterFigureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto controller = std::make_shared<AnimatorController>("Figure");
        controller->AddBool("Walk");
        controller->AddBool("Cheer");
        figureObject_ = &GameObject::Create("Figure");
        animator_ = &figureObject_->AddComponent<Animator>();
        animator_->SetRuntimeAnimatorController(controller);
        figure_ = &figureObject_->AddComponent<CharacterFigure>();
        // These positions are the rest pose the tests compare against, so LeftArmTravel and the
        // rest test repeat the arms' numbers and must change with them.
        figure_->body = &Limb("Body", {0, 1, 0});
        figure_->leftArm = &Limb("LeftArm", {-0.5f, 1.2f, 0});
        figure_->rightArm = &Limb("RightArm", {0.5f, 1.2f, 0});
        figure_->leftLeg = &Limb("LeftLeg", {-0.17f, 0.5f, 0});
        figure_->rightLeg = &Limb("RightLeg", {0.17f, 0.5f, 0});
        figure_->head = &Limb("Head", {0, 1.6f, 0});
    }

    // Makes the limb a child of the figure, so its local position stays independent of where the
    // figure walks. The ShapeRenderer gives the clothes and headwear something to colour.
    Transform& Limb(const char* name, glm::vec3 at) {
        GameObject& limb = GameObject::Create(name, figureObject_->transform());
        limb.transform().SetLocalPosition(at);
        limb.AddComponent<ShapeRenderer>();
        return limb.transform();
    }

    // How far the left arm strays from where it rests, the most over a second of frames.
    float LeftArmTravel() {
        float most = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            // Measured in the parent's space, so the figure's own walking adds nothing. Keeping
            // the largest distance catches a swing that passes through rest again before the
            // second is over.
            most = std::max(most, glm::length(figure_->leftArm->localPosition() - glm::vec3(-0.5f, 1.2f, 0)));
        }
        return most;
    }

    GameObject* figureObject_ = nullptr;
    Animator* animator_ = nullptr;
    CharacterFigure* figure_ = nullptr;
};

// One choice of bools with the pose it must give and a range for the arm's travel. The range
// leaves room to tune the motion while still telling the poses apart from standing still.
struct PoseCase {
    const char* name;
    bool walk;
    bool cheer;
    CharacterFigure::Pose pose;
    float leastArmTravel; // metres over a second
    float mostArmTravel;
};

// googletest finds this overload by argument lookup and prints the case's name in failures instead
// of its raw bytes.
void PrintTo(const PoseCase& c, std::ostream* out) {
    *out << c.name;
}

class CharacterFigurePose : public CharacterFigureTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(CharacterFigurePose, TheAnimatorsBoolsChooseThePoseTheLimbsShow) {
    const PoseCase& c = GetParam();
    animator_->SetBool("Walk", c.walk);
    animator_->SetBool("Cheer", c.cheer);
    // The pose is read before a frame has run, so it must follow the bools directly; the limbs
    // need frames to show it.
    EXPECT_EQ(figure_->CurrentPose(), c.pose);
    const float travel = LeftArmTravel();
    EXPECT_GE(travel, c.leastArmTravel);
    EXPECT_LE(travel, c.mostArmTravel);
}

// The last case sets both bools and expects the same pose and travel as Cheer alone, which fixes
// the priority between them. Idle allows a millimetre for rounding.
INSTANTIATE_TEST_SUITE_P(
    Bools, CharacterFigurePose,
    ::testing::Values(PoseCase{"NoneStandsStill", false, false, CharacterFigure::Pose::Idle, 0.0f, 0.001f},
                      PoseCase{"WalkSwingsTheArms", true, false, CharacterFigure::Pose::Walk, 0.15f, 0.3f},
                      PoseCase{"CheerRaisesThemOut", false, true, CharacterFigure::Pose::Cheer, 0.2f, 0.6f},
                      PoseCase{"CheeringWinsOverWalking", true, true, CharacterFigure::Pose::Cheer, 0.2f,
                               0.6f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterFigureTest, ClearingTheBoolReturnsTheLimbsToTheirRest) {
    animator_->SetBool("Cheer", true);
    // Twenty frames, a third of a second, take the arm away from rest before the bool is cleared;
    // a single frame must then bring it fully back.
    Frames(20);
    animator_->SetBool("Cheer", false);
    Frames(1);
    EXPECT_EQ(figure_->rightArm->localPosition(), glm::vec3(0.5f, 1.2f, 0));
    // quat(1, 0, 0, 0) is the identity, with w first. The dot product of two unit quaternions is 1
    // when they are equal, so this says the arm has no rotation left.
    EXPECT_NEAR(glm::dot(figure_->rightArm->localRotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-6f);
}

TEST_F(CharacterFigureTest, AWalkingFigureMovesAheadAtItsWalkSpeedInScaledTime) {
    figureObject_->transform().SetEulerAngles({0, 90, 0}); // facing +X
    figure_->walkSpeed = 1.5f;
    animator_->SetBool("Walk", true);
    // Sixty frames make one second, so 1.5 metres a second gives x = 1.5. The tolerance of 0.05
    // covers two frames of 0.025 metres each.
    Frames(60);
    EXPECT_NEAR(figureObject_->transform().position().x, 1.5f, 0.05f);
    EXPECT_NEAR(figureObject_->transform().position().z, 0.0f, 1e-4f);
    // With a time scale of 0 the Walk bool stays set but scaled time stands still, so thirty more
    // frames add no distance.
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(figureObject_->transform().position().x, 1.5f, 0.05f) << "paused, it stays";
}

TEST_F(CharacterFigureTest, AParameterTheControllerLacksReadsAsFalseWithoutAWarning) {
    // The controller has no RUN parameter. Animator::GetBool warns about unknown names, so the log
    // is searched to show that the figure avoids that warning.
    figure_->walkParameter = "RUN";
    Frames(5);
    EXPECT_EQ(figure_->CurrentPose(), CharacterFigure::Pose::Idle);
    for (const LogRecord& record : Log::History()) {
        EXPECT_EQ(record.message.find("RUN"), std::string::npos) << record.message;
    }
}

TEST_F(CharacterFigureTest, AnotherObjectsAnimatorCanDriveTheFigure) {
    GameObject& player = GameObject::Create("Player");
    Animator& own = player.AddComponent<Animator>();
    // Both animators share one controller but keep their own values: Walk is set on the player's
    // alone, so a Walk pose can come from nowhere else.
    own.SetRuntimeAnimatorController(animator_->runtimeAnimatorController());
    figure_->animator = &own;
    own.SetBool("Walk", true);
    EXPECT_EQ(figure_->CurrentPose(), CharacterFigure::Pose::Walk);
}

TEST_F(CharacterFigureTest, ClothesAndHeadwearDressTheirShapesAtTheStart) {
    figure_->clothes = {0.2f, 0.4f, 0.6f, 1.0f};
    figure_->headwear = {0, 0, 0, 0}; // clear: the head keeps its own
    figure_->head->GetComponent<ShapeRenderer>()->color = {1, 1, 1, 1};
    // The colours are set before the first frame because that is when the figure applies them.
    Frames(1);
    EXPECT_EQ(figure_->body->GetComponent<ShapeRenderer>()->color, figure_->clothes);
    EXPECT_EQ(figure_->leftArm->GetComponent<ShapeRenderer>()->color, figure_->clothes);
    EXPECT_EQ(figure_->head->GetComponent<ShapeRenderer>()->color, glm::vec4(1, 1, 1, 1));
}

} // namespace
