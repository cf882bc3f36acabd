#pragma once
// CashBar: a label that shows the wallet's balance and follows every change of it, but only
// while the bar is enabled: a bar that was disabled while the balance changed keeps showing the
// old balance until the next change.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class TypeRegistry;

namespace Varek::Ui {

class CashBar : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    CashBar() : Component(false) {}

    /// Shows the balance.
    Ref<Text> amountTxt;

    /// Shows `amount` as a plain decimal number; hears the wallet while the bar is enabled.
    void UpdateMyAmount(int amount);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};

} // namespace Varek::Ui
