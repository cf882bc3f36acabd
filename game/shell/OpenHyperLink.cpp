/*
 * Turns a click on a text label into opening a page. OnPointerClick decides whether the click hit
 * a link, and OpenLinkByType then picks the address from link_Type alone.
 */
#include "game/shell/OpenHyperLink.h"

#include "engine/platform/PlatformService.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/shell/SharedPref.h"

namespace Varek::Utils {

void OpenHyperLink::OnPointerClick() {
    const Text* label = textComponent.Get();
    if (label == nullptr) {
        return;
    }
    // The handler is given no position, so the pointer is read from the device at the time of the
    // call.
    const glm::vec2 pointer = PlatformService::Get().device().GetPointerPosition();
    if (label->FindLinkAt(pointer).empty()) {
        return;
    }
    OpenLinkByType();
}

void OpenHyperLink::OpenLinkByType() {
    Device& device = PlatformService::Get().device();
    switch (link_Type) {
    case LinkType::RateUs:
        device.OpenURL(SharedPref::RateUsLink);
        break;
    case LinkType::privacyPolicy:
        device.OpenURL(SharedPref::PrivacyPolicyUrl);
        break;
    case LinkType::none:
        break;
    }
    // Outside the switch, so it fires for none as well; calling OpenLinkByType directly fires it
    // without a hit test.
    onClick.Invoke();
}

void OpenHyperLink::Reflect(TypeRegistry& registry) {
    // These numbers repeat the LinkType values and must change with them.
    registry.Enum<OpenHyperLink::LinkType>("OpenHyperLink.LinkType",
                                           {{"none", 0}, {"privacyPolicy", 1}, {"RateUs", 2}});
    registry.Add<OpenHyperLink>("OpenHyperLink")
        .Field("textComponent", &OpenHyperLink::textComponent)
        .Field("camera_forCamSpace", &OpenHyperLink::camera_forCamSpace)
        .Field("onClick", &OpenHyperLink::onClick)
        .Field("link_Type", &OpenHyperLink::link_Type)
        .Operation("OpenLinkByType", &OpenHyperLink::OpenLinkByType);
}

} // namespace Varek::Utils
