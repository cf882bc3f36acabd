/*
 * Ties a click on the object's own button to opening a link. The listener is added once in Awake,
 * while the link is tested at every enable.
 */
#include "game/ads/CustomeAdBtn.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlatformService.h"
#include "engine/reflect/TypeRegistry.h"

namespace Varek::Utils {

void CustomeAdBtn::Awake() {
    clickableBtnComponent = GetComponent<Button>();
    if (Button* button = clickableBtnComponent.Get()) {
        // By Ref, so the button never calls into a component that is gone.
        button->onClick.AddListener([self = Ref<CustomeAdBtn>(this)] {
            if (self) {
                self->AdBtnClicked();
            }
        });
    }
}

void CustomeAdBtn::OnEnable() {
    // Switches off the whole object, so anything else on it goes too. A link filled in later shows
    // only once something activates the object again.
    if (!CanShow()) {
        gameObject().SetActive(false);
    }
}

void CustomeAdBtn::AdBtnClicked() {
    PlatformService::Get().device().OpenURL(adUrlAndroid);
}

void CustomeAdBtn::Reflect(TypeRegistry& registry) {
    registry.Add<CustomeAdBtn>("CustomeAdBtn")
        .Field("adUrlAndroid", &CustomeAdBtn::adUrlAndroid)
        .Field("adUrlIos", &CustomeAdBtn::adUrlIos)
        .ReadOnly("clickableBtnComponent", &CustomeAdBtn::clickableBtnComponent)
        .Operation("AdBtnClicked", &CustomeAdBtn::AdBtnClicked);
}

} // namespace Varek::Utils
