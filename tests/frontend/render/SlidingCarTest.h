#pragma once
// SlidingCarTest: the base of the tests of what a sliding car leaves behind (tyre marks, dust): a
// car sent off across the ground, frames run as the window runs them, and the moves that must and
// must not leave a trace.

#ifdef SANDLINE_HAS_FRONTEND

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "sdk/vehicle/CarController.h"
#include "tests/frontend/FrontendFixture.h"

#include <glm/vec3.hpp>

class SlidingCarTest : public FrontendFixture {
protected:
    struct Move {
        const char* what;
        glm::vec3 velocity; // m/s, the car heading +Z
        bool slides;        // hard enough to mark the ground and raise dust
    };
    static constexpr Move kMoves[] = {
        {"sliding sideways at speed", {12, 0, 12}, true},
        {"driving straight at speed", {0, 0, 20}, false},
        {"sliding at walking pace", {1.2f, 0, 1.2f}, false},
    };

    // A car at the origin heading +Z, sent off with `velocity` and no input but the handbrake,
    // which keeps a slide going for a second or more.
    CarController& Car(glm::vec3 velocity, bool handbrake) {
        GameObject& car = GameObject::Create("Car");
        Rigidbody& body = car.AddComponent<Rigidbody>();
        car.AddComponent<BoxCollider>().SetSize({2, 1, 4});
        CarController& controller = car.AddComponent<CarController>();
        controller.handbrake = handbrake;
        engine().Step();
        body.velocity = velocity;
        return controller;
    }
    // Frames as the window runs them: stepped, then drawn.
    void DrawnFrames(int count, int width, int height) {
        for (int i = 0; i < count; ++i) {
            engine().Step();
            Draw(width, height);
        }
    }
    // A fresh engine for the next case of a table.
    void Fresh() {
        Restart();
        RegisterGameTypes();
    }
};

#endif
