#pragma once
// Splash: the start-up scene's controller. It holds the splash picture for 3 s of game time, then
// loads the main menu while the bar follows the load, and keeps the screen from sleeping.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Slider.h"

#include <string>

class TypeRegistry;

class Splash : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    Ref<Slider> LoadingBar;

    Sequence loadScene(std::string sceneName);

protected:
    void Start() override;
};
