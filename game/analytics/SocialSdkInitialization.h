#pragma once
// SocialSdkInitialization: starts the social service once per run and reports the app's
// activation to it each time its scene creates it.

#include "engine/core/Component.h"

class TypeRegistry;

class SocialSdkInitialization : public Component {
public:
    static void Reflect(TypeRegistry& registry);

protected:
    void Awake() override;
};
