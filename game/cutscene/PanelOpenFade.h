#pragma once
// PanelOpenFade: the open and close animation of a panel whose animator has the bool "Open" (the
// dialogue panel): the panel's canvas group fades in while "Open" is true and out while it is
// false, over fadeSeconds of real time, so it also runs while the game is paused.

#include "engine/core/Component.h"

class TypeRegistry;

class PanelOpenFade : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    float fadeSeconds = 0.25f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool Open() const;
};
