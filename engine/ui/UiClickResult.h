#pragma once
// UiClickResult: what a click reached, so a caller can tell "the button got it" from "something
// on top took it" or "it hit nothing".

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

struct UiClickResult {
    /// The topmost raycast target under the point; none when the click hit no UI.
    Ref<Graphic> hit;
    /// The object whose click handlers ran (the hit's object or an ancestor); none when no
    /// handler was found up the chain.
    Ref<GameObject> receiver;
};
