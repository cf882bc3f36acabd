/*
 * Fills the registry by calling the Reflect of four widgets; a further widget needs both its
 * include and its call here.
 */
#include "game/shell/WidgetTypes.h"

#include "game/ads/CustomeAdBtn.h"
#include "game/shell/BgImageManager.h"
#include "game/shell/CashBar.h"
#include "game/shell/OpenHyperLink.h"

using namespace Varek::Utils;
using Varek::Ui::CashBar;

void RegisterWidgetTypes(TypeRegistry& registry) {
    CashBar::Reflect(registry);
    BgImageManager::Reflect(registry);
    OpenHyperLink::Reflect(registry);
    CustomeAdBtn::Reflect(registry);
}
