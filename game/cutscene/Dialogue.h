#pragma once
// Dialogue: one line on an object that a cutscene switches on and off. Switched on, it opens the
// dialogue panel and types its line; switched off, it closes the panel, even mid-line.

#include "engine/core/Component.h"

#include <string>

class TypeRegistry;

class Dialogue : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    std::string _Dialogue;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
