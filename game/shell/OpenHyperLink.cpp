#include "game/shell/OpenHyperLink.h"

#include "engine/platform/PlatformService.h"
#include "game/shell/SharedPref.h"

namespace Varek::Utils {

void OpenHyperLink::OnPointerClick() {
    const Text* label = textComponent.Get();
    if (label == nullptr) {
        return;
    }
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
    onClick.Invoke();
}

} // namespace Varek::Utils
