#include "engine/ui/Button.h"

void Button::OnPointerClick() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}
