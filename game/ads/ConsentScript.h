#pragma once
// ConsentScript: the game's side of the consent service. It tells whether ads may be requested
// (asking the service each time) and runs the consent flow: refresh the consent information for
// the device's own region and, where the player's consent is required, show the consent form.
// It keeps no state between flows; the consent service remembers the outcome. The ad manager's
// start-up is its only user.

#include "engine/core/Component.h"

#include <functional>
#include <optional>
#include <string>

class TypeRegistry;

class ConsentScript : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// Told once at the end of a flow: the error's message, or none when there was no error.
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    ConsentScript() : Component(false) {}

    /// True when the consent service allows ad requests (consent obtained or not required).
    bool CanRequestAds() const;
    /// Runs one consent flow; `onComplete` (may be empty) is told first, then the component's own
    /// completion step.
    void GatherConsent(Completion onComplete);

private:
    void UpdateErrorPopup(const std::optional<std::string>& message);
};
