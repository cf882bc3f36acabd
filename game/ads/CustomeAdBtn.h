#pragma once
// CustomeAdBtn: turns the button on its own object into a house-ad button that opens a link the
// designer set, in the device's browser or store app. A button without a link takes itself off
// the screen each time it would be shown. Only adUrlAndroid is read, on every platform.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <string>

class TypeRegistry;

namespace Varek::Utils {

class CustomeAdBtn : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    CustomeAdBtn() : Component(false) {}

    /// The link the button opens.
    std::string adUrlAndroid;
    /// Kept for iOS builds; nothing reads it.
    std::string adUrlIos;
    /// The button on the component's own object, found when the component is created.
    Ref<Button> clickableBtnComponent;

    /// Opens adUrlAndroid.
    void AdBtnClicked();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool CanShow() const { return !adUrlAndroid.empty(); }
};

} // namespace Varek::Utils
