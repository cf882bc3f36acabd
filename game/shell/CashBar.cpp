/*
 * Prints a cash balance into a text label. Start pulls the current balance once; after that,
 * amounts pushed through UpdateAmount replace it, and both paths end in UpdateMyAmount.
 */
#include "game/shell/CashBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/shell/CashSystem.h"

#include <string>

namespace Varek::Ui {

void CashBar::OnEnable() {
    Utils::CashSystem::UpdateAmount.Add(*this, &CashBar::UpdateMyAmount);
}

void CashBar::Start() {
    if (!amountTxt) {
        Log::Warning("Widgets",
                     "the cash bar " + gameObject().Path() + " has no amountTxt; it shows nothing");
    }
    // The signal fires only on a change, so without this read the label would keep its initial
    // text until cash is paid or spent.
    UpdateMyAmount(Utils::CashSystem::CashAmount());
}

void CashBar::OnDisable() {
    Utils::CashSystem::UpdateAmount.Remove(*this, &CashBar::UpdateMyAmount);
}

void CashBar::UpdateMyAmount(int amount) {
    if (Text* label = amountTxt.Get()) {
        label->SetText(std::to_string(amount));
    }
}

void CashBar::Reflect(TypeRegistry& registry) {
    registry.Add<CashBar>("CashBar")
        .Field("amountTxt", &CashBar::amountTxt)
        .Operation("UpdateMyAmount", &CashBar::UpdateMyAmount);
}

} // namespace Varek::Ui
