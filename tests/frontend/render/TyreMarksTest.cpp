#ifdef SANDLINE_HAS_FRONTEND

#include "frontend/render/TyreMarks.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "sdk/vehicle/CarController.h"
#include "tests/frontend/FrontendFixture.h"

namespace {

class TyreMarksTest : public FrontendFixture {
protected:
    // A car heading +Z, sent off with `velocity` (m/s) and no input.
    CarController& Car(glm::vec3 velocity) {
        GameObject& car = GameObject::Create("Car");
        Rigidbody& body = car.AddComponent<Rigidbody>();
        car.AddComponent<BoxCollider>().size = {2, 1, 4};
        CarController& controller = car.AddComponent<CarController>();
        engine().Step();
        body.velocity = velocity;
        return controller;
    }
};

TEST_F(TyreMarksTest, OnlyASlidingFastCarLeavesMarks) {
    struct Case {
        const char* what;
        glm::vec3 velocity;
        bool marks;
    };
    const Case cases[] = {
        {"sliding sideways at speed", {12, 0, 12}, true},
        {"driving straight at speed", {0, 0, 20}, false},
        {"sliding at walking pace", {1.2f, 0, 1.2f}, false},
    };
    for (const Case& c : cases) {
        Restart();
        RegisterGameTypes();
        TyreMarks& marks = engine().GetService<TyreMarks>();
        Car(c.velocity);
        Frames(4);
        EXPECT_EQ(marks.count() > 0, c.marks) << c.what;
        if (c.marks) {
            EXPECT_EQ(marks.count() % 2, 0u) << "one segment per rear wheel";
        }
    }
}

TEST_F(TyreMarksTest, TheRingBufferKeepsTheNewestMarks) {
    TyreMarks& marks = engine().GetService<TyreMarks>();
    TyreMarks small(engine(), 8);
    CarController& car = Car({14, 0, 10});
    for (int i = 0; i < 10; ++i) {
        engine().Step();
        small.Track(car);
    }
    EXPECT_EQ(small.count(), 8u);
    EXPECT_EQ(small.capacity(), 8u);
    // Oldest first: each mark starts where the same wheel's earlier mark ended.
    EXPECT_EQ(small.segment(2).from, small.segment(0).to);
    EXPECT_GT(marks.count(), 0u);
}

} // namespace

#endif
