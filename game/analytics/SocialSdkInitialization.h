#pragma once
// SocialSdkInitialization: starts the social service once per run and reports the app's
// activation to it each time its scene creates it.

#include "engine/core/Component.h"

class SocialSdkInitialization : public Component {
protected:
    void Awake() override;
};
