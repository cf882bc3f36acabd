#pragma once
// CharacterFigure: the pose of a figure seen from above, read from its animator's bool parameters
// every frame, so whatever sets them (cutscene signals, activity events, a walking controller)
// shows on screen. Walking swings the arms and legs in turn, cheering raises the arms out to the
// sides and bobs the figure, crawling stretches it low with the arms reaching ahead; with none of
// them set the figure stands and breathes. The limbs are child transforms (with their own
// ShapeRenderers) moved from the rest pose they had when the figure started; a parameter left
// empty, or one the controller does not declare, reads as false. While walking the figure moves
// ahead at walkSpeed (0: it walks on the spot, for a controller that moves it).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

class Animator;
class Transform;
class TypeRegistry;

class CharacterFigure final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    enum class Pose { Idle, Walk, Cheer, Crawl };

    std::string walkParameter = "Walk";
    std::string cheerParameter = "Cheer";
    std::string crawlParameter;
    /// Strides a second while walking.
    float stepsPerSecond = 1.8f;
    /// Metres a second of scaled time the figure moves along its forward axis while walking.
    float walkSpeed = 0.0f;
    /// The colour of the body and arms and of the head's cover, given to their ShapeRenderers at the
    /// start (fully clear: the limbs keep their own), so one figure dresses many characters.
    glm::vec4 clothes{0.0f};
    glm::vec4 headwear{0.0f};
    Ref<Transform> head;
    /// The animator read; empty: the one on this object.
    Ref<Animator> animator;

    Ref<Transform> body;
    Ref<Transform> leftArm;
    Ref<Transform> rightArm;
    Ref<Transform> leftLeg;
    Ref<Transform> rightLeg;

    /// The pose the animator asks for now (cheering wins over crawling, crawling over walking).
    Pose CurrentPose() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Rest {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    enum Limb { kBody, kLeftArm, kRightArm, kLeftLeg, kRightLeg, kLimbs };

    const Animator* Source() const;
    bool Reads(const Animator& source, const std::string& parameter) const;
    Transform* LimbOf(int limb) const;
    static void Dress(Transform* part, glm::vec4 colour);
    void Place(int limb, glm::vec3 offset, float yawDegrees, glm::vec3 scale = glm::vec3(1.0f));

    std::array<Rest, kLimbs> rest_{};
};
