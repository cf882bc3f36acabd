#pragma once
// TriggerRecorder: a test component that writes down the trigger messages its object receives,
// as "enter NAME" / "exit NAME" with the other collider's object name, and lets a test react.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class TriggerRecorder : public Component {
public:
    TriggerRecorder() : Component(false) {}

    std::vector<std::string> events;
    std::function<void(Collider&)> onEnter;
    std::function<void(Collider&)> onExit;

    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.gameObject().Name());
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back("exit " + other.gameObject().Name());
        if (onExit) {
            onExit(other);
        }
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};
