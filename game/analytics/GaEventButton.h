#pragma once
// GaEventButton: sends a design event named by the designer each time the button on its own
// object is clicked. Without a button it does nothing.

#include "engine/core/Component.h"

#include <string>

class TypeRegistry;

class GaEventButton : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    std::string eventToSend;

protected:
    void Awake() override;
};
