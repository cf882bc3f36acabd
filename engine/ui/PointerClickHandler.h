#pragma once
// PointerClickHandler: marks a component that wants pointer clicks. UiRaycaster::Click delivers
// OnPointerClick (the Component hook) only to components that also derive from this, so clicks
// bubble up the hierarchy past objects that do not care about them.
//
//   class ShopItem : public Component, public PointerClickHandler { void OnPointerClick() override; };

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;

protected:
    PointerClickHandler() = default;
    PointerClickHandler(const PointerClickHandler&) = default;
    PointerClickHandler& operator=(const PointerClickHandler&) = default;
};
