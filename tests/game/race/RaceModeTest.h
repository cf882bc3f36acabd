#pragma once
// RaceModeTest: the base of the race modes' fixtures: a fresh engine with the game's types, the
// analytics facade and the ad manager, a root for the mode's objects, and readings of what the
// mode sent. Waits are counted in frames of 1/60 s.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GAScript.h"
#include "game/shell/LoadingScript.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/vehicle/CarController.h"
#include "tests/game/race/RaceTestTypes.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace race_test {

/// A player's car (tag "Car", a dynamic body and its box) standing at `position`.
inline GameObject& PlayerCarAt(glm::vec3 position) {
    GameObject& car = GameObject::Create("Player");
    car.SetTag("Car");
    car.transform().SetPosition(position);
    car.AddComponent<Rigidbody>();
    car.AddComponent<BoxCollider>().SetSize({1.9f, 1.0f, 4.0f});
    return car;
}

class RaceModeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRaceTestTypes();
        GameObject::Create("GAScript").AddComponent<GAScript>();
        GameObject::Create("AdsManager").AddComponent<Varek::Utils::AdsManager>();
    }

    /// Runs frames of 1/60 s covering `seconds`.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

    GameObject& Child(const std::string& name) { return GameObject::Create(name, root_->transform()); }

    /// Activates the root the mode was built under, which starts it.
    template <class Mode>
    Mode& Activated(Mode& mode) {
        root_->SetActive(true);
        return mode;
    }

    /// For each field, a hidden child of that name, as the mode's screens are in the scene.
    void HiddenPanels(std::initializer_list<std::pair<Ref<GameObject>*, const char*>> panels) {
        for (const auto& [panel, name] : panels) {
            *panel = &Child(name);
            (*panel)->SetActive(false);
        }
    }

    /// One of the mode's cars, "Car<index>": tagged "Car", with its body, box and controller.
    GameObject& ModeCar(int index) {
        GameObject& car = Child("Car" + std::to_string(index));
        car.SetTag("Car");
        car.AddComponent<Rigidbody>();
        car.AddComponent<BoxCollider>();
        car.AddComponent<CarController>();
        return car;
    }

    /// The loading screen every exit goes through, hidden as in the scene.
    static Varek::Ui::LoadingScript& LoadingScreen() {
        GameObject& loading = GameObject::Create("LoadingScreen");
        loading.SetActive(false);
        return loading.AddComponent<Varek::Ui::LoadingScript>();
    }

    /// Progression events of the level id both race modes report under, with this status.
    static int Progressions(const std::string& status) {
        int count = 0;
        for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
            count +=
                event["kind"] == "progression" && event["level"] == "StuntMode" && event["status"] == status;
        }
        return count;
    }
    static int Ads(int Varek::Utils::AdsManager::*counter) {
        return Varek::Utils::AdsManager::Instance().*counter;
    }

    GameObject* root_ = nullptr;
};

} // namespace race_test
