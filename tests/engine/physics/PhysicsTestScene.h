#pragma once
// PhysicsTestScene: a fixture that builds small physics scenes in C++ and steps them one fixed
// step per frame, so a test can count steps exactly.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/TriggerRecorder.h"
#include "tests/support/EngineTest.h"

#include <string>

class PhysicsTestScene : public EngineTest {
protected:
    /// A dynamic body with a box collider and a recorder.
    GameObject& Body(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.AddComponent<Rigidbody>();
        object.AddComponent<BoxCollider>().SetSize(size);
        object.AddComponent<TriggerRecorder>();
        return object;
    }
    /// A static trigger box with a recorder.
    GameObject& Trigger(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(4.0f)) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        object.AddComponent<TriggerRecorder>();
        return object;
    }
    /// A static solid box.
    GameObject& Wall(const std::string& name, glm::vec3 position, glm::vec3 size) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }
    static Rigidbody& BodyOf(GameObject& object) { return *object.GetComponent<Rigidbody>(); }
    static TriggerRecorder& Events(GameObject& object) { return *object.GetComponent<TriggerRecorder>(); }
    PhysicsWorld& world() { return engine().GetService<PhysicsWorld>(); }

    /// One frame of exactly one fixed step.
    void FixedStep(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine().Step(Time::kFixedDeltaTime);
        }
    }
    void Seconds(double seconds) { FixedStep(static_cast<int>(seconds / Time::kFixedDeltaTime + 0.5)); }
};
