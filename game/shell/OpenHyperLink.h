#pragma once
// OpenHyperLink: makes the links inside a rich text label open one configured page: the
// privacy-policy page or the game's page in the app store. A click on the label that lands on
// any of its links opens that page (the link's own id is not used) and then fires onClick; a
// click beside the links does nothing.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Text.h"

class TypeRegistry;

namespace Varek::Utils {

class OpenHyperLink : public Component, public PointerClickHandler {
public:
    static void Reflect(TypeRegistry& registry);

    enum class LinkType { none = 0, privacyPolicy = 1, RateUs = 2 };

    OpenHyperLink() : Component(false) {}

    /// The label whose links react to a click.
    Ref<Text> textComponent;
    /// The camera of a label drawn through one; none for a label drawn over the screen. Every
    /// canvas of the game is drawn over the screen, so the hit test never needs it.
    Ref<Camera> camera_forCamSpace;
    /// Fired after every handled click, whatever the link type.
    Event onClick;
    /// Which page the links open.
    LinkType link_Type = LinkType::none;

    /// Opens the page of link_Type (none: nothing), then fires onClick.
    void OpenLinkByType();
    /// Hit-tests the device's pointer position against the label's links.
    void OnPointerClick() override;
};

} // namespace Varek::Utils
