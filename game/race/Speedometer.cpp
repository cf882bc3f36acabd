/*
 * Picks the car to measure, rounds its speed and rewrites the label when the number differs from
 * the last one written. The stunt race is asked first, and the timed mode only if no race is set.
 */
#include "game/race/Speedometer.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/race/NewModeGameManager.h"
#include "game/race/StuntModeManager.h"
#include "sdk/vehicle/CarController.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace Varek {

// The cap keeps the number to four digits, which LateUpdate's buffer relies on: 87.5 gives 88,
// 12000 gives 9999.
int Speedometer::ShownSpeed(float kmh) {
    if (!(kmh > 0.0f)) {
        return 0; // also NaN
    }
    return static_cast<int>(std::lround(std::fmin(kmh, 9999.0f)));
}

void Speedometer::LateUpdate() {
    Text* text = label.Get();
    const CarController* car = nullptr;
    if (const StuntModeManager* race = manager.Get()) {
        car = race->currentCarController.Get();
    } else if (const NewModeGameManager* timed = timedMode.Get()) {
        const GameObject* driven = timed->DrivenCar();
        car = driven != nullptr ? driven->GetComponent<CarController>() : nullptr;
    }
    const int speed = car != nullptr ? ShownSpeed(car->speed()) : 0;
    // Without a label shown_ stays as it was, so a label set later still gets its first text.
    if (text == nullptr || speed == shown_) {
        return;
    }
    shown_ = speed;
    constexpr std::string_view kUnit = " km/h";
    // Four digits and the five-character unit fill at most 9 of the 16 characters.
    std::array<char, 16> buffer{};
    char* end = std::to_chars(buffer.data(), buffer.data() + 8, speed).ptr;
    end = std::copy(kUnit.begin(), kUnit.end(), end);
    // Short enough for the string's own storage: no allocation.
    text->SetText(std::string(buffer.data(), end));
}

void Speedometer::Reflect(TypeRegistry& registry) {
    registry.Add<Speedometer>("Speedometer")
        .Field("manager", &Speedometer::manager)
        .Field("timedMode", &Speedometer::timedMode)
        .Field("label", &Speedometer::label)
        .ReadOnly("shownSpeed", &Speedometer::shownSpeed);
}

} // namespace Varek
