#include "game/shell/WidgetTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/CustomeAdBtn.h"
#include "game/shell/BgImageManager.h"
#include "game/shell/CashBar.h"
#include "game/shell/OpenHyperLink.h"

using namespace Varek::Utils;
using Varek::Ui::CashBar;

void RegisterWidgetTypes(TypeRegistry& registry) {
    registry.Add<CashBar>("CashBar")
        .Field("amountTxt", &CashBar::amountTxt)
        .Operation("UpdateMyAmount", &CashBar::UpdateMyAmount);

    registry.Add<BgImageManager>("BgImageManager")
        .Field("iphoneBg", &BgImageManager::iphoneBg)
        .Field("iPadBg", &BgImageManager::iPadBg)
        .ReadOnly("screenWidth", &BgImageManager::screenWidth)
        .ReadOnly("screenHeight", &BgImageManager::screenHeight)
        .ReadOnly("aspectRatio", &BgImageManager::aspectRatio)
        .Static("checkOnStart", &BgImageManager::checkOnStart)
        .Static("isTabletOrIpad", &BgImageManager::isTabletOrIpad)
        .Operation("IsTablet", &BgImageManager::IsTablet)
        .Operation("SetBg", &BgImageManager::SetBg);

    registry.Enum<OpenHyperLink::LinkType>("OpenHyperLink.LinkType",
                                           {{"none", 0}, {"privacyPolicy", 1}, {"RateUs", 2}});
    registry.Add<OpenHyperLink>("OpenHyperLink")
        .Field("textComponent", &OpenHyperLink::textComponent)
        .Field("camera_forCamSpace", &OpenHyperLink::camera_forCamSpace)
        .Field("onClick", &OpenHyperLink::onClick)
        .Field("link_Type", &OpenHyperLink::link_Type)
        .Operation("OpenLinkByType", &OpenHyperLink::OpenLinkByType);

    registry.Add<CustomeAdBtn>("CustomeAdBtn")
        .Field("adUrlAndroid", &CustomeAdBtn::adUrlAndroid)
        .Field("adUrlIos", &CustomeAdBtn::adUrlIos)
        .ReadOnly("clickableBtnComponent", &CustomeAdBtn::clickableBtnComponent)
        .Operation("AdBtnClicked", &CustomeAdBtn::AdBtnClicked);
}
