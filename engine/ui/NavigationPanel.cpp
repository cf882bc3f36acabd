/*
 * Exposes the panel's focus and button settings to reflection; the component holds only data, so
 * the code that reads it decides what the keys do.
 */
#include "engine/ui/NavigationPanel.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"

void NavigationPanel::Reflect(TypeRegistry& registry) {
    registry.Add<NavigationPanel>("NavigationPanel")
        .Field("firstSelected", &NavigationPanel::firstSelected)
        .Field("backButton", &NavigationPanel::backButton)
        .Field("leftButton", &NavigationPanel::leftButton)
        .Field("rightButton", &NavigationPanel::rightButton)
        .Field("moveFocus", &NavigationPanel::moveFocus);
}
