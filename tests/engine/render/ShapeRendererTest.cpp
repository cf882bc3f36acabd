/*
 * Checks the order in which shapes are drawn and how a transform places a shape on the ground. The
 * fixture builds shapes and turns the render system's collected list into names, so that an order
 * can be compared as text. Ground points have two components, with world Z held in y.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace {

class ShapeRendererTest : public EngineTest {
protected:
    ShapeRenderer& MakeShape(const std::string& name, int layer, float height = 0) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetLocalPosition({0, height, 0});
        ShapeRenderer& shape = object.AddComponent<ShapeRenderer>();
        shape.layer = layer;
        return shape;
    }

    std::vector<std::string> DrawOrder() {
        std::vector<const ShapeRenderer*> order;
        engine().GetService<RenderSystem>().CollectDrawOrder(order);
        std::vector<std::string> names;
        for (const ShapeRenderer* shape : order) {
            names.push_back(shape->Name());
        }
        return names;
    }
};

// Car is made first but drawn last, being the highest on layer 2; Shadow and Marker tie on layer
// and height and keep their enabling order. Hidden and Inactive would come last, on layer 5, if
// they were collected.
TEST_F(ShapeRendererTest, ShapesDrawByLayerThenHeightThenTheOrderTheyWereEnabled) {
    MakeShape("Car", 2, 0.5f);
    MakeShape("Track", 0);
    MakeShape("Shadow", 2, 0.0f);
    MakeShape("Marker", 2, 0.0f);
    ShapeRenderer& hidden = MakeShape("Hidden", 5);
    hidden.visible = false;
    ShapeRenderer& inactive = MakeShape("Inactive", 5);
    inactive.gameObject().SetActive(false);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Track", "Shadow", "Marker", "Car"}));
}

TEST_F(ShapeRendererTest, TheShapeIsPlacedByItsTransformOnTheGround) {
    GameObject& car = GameObject::Create("Car");
    car.transform().SetLocalPosition({10, 0, 20});
    car.transform().SetEulerAngles({0, 90, 0});
    car.transform().SetLocalScale({2, 1, 3});
    ShapeRenderer& body = car.AddComponent<ShapeRenderer>();
    body.size = {1.5f, 4};
    // (0, 2) is scaled to (0, 6), turned to (6, 0) and moved by (10, 20) to (16, 20).
    const glm::vec2 nose = body.LocalToWorld({0, 2}); // the front of the body, 2 m ahead of its centre
    EXPECT_NEAR(nose.x, 16, 1e-4f);                   // scaled by 3 along Z, turned to face +X
    EXPECT_NEAR(nose.y, 20, 1e-4f);
    EXPECT_NEAR(body.WorldYaw(), glm::radians(90.0f), 1e-5f);
    // Scale X widens and scale Z lengthens: 1.5 * 2 = 3 and 4 * 3 = 12. The yaw does not swap
    // them.
    EXPECT_EQ(body.WorldSize(), glm::vec2(3, 12));
}

} // namespace
