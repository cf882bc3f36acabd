/*
 * Binds each animation call to one property of the tween service, which does the reading, timing
 * and writing. The parameter types guarantee the component class that the service later casts to.
 * Calls that create tweens use TweenSystem::Get, while Kill uses Find and so copes with having no
 * engine or service.
 */
#include "sdk/tween/Tween.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/tween/TweenSystem.h"

TweenHandle Tween::FillAmount(Image& image, float to, float duration) {
    return TweenSystem::Get().Start(image, TweenSystem::Property::FillAmount, to, duration);
}

TweenHandle Tween::LocalMoveX(Transform& transform, float to, float duration) {
    return TweenSystem::Get().Start(transform, TweenSystem::Property::LocalPositionX, to, duration);
}

TweenHandle Tween::LocalMoveY(Transform& transform, float to, float duration) {
    return TweenSystem::Get().Start(transform, TweenSystem::Property::LocalPositionY, to, duration);
}

TweenHandle Tween::LocalMoveZ(Transform& transform, float to, float duration) {
    return TweenSystem::Get().Start(transform, TweenSystem::Property::LocalPositionZ, to, duration);
}

TweenHandle Tween::AnchorPosX(RectTransform& rect, float to, float duration) {
    return TweenSystem::Get().Start(rect, TweenSystem::Property::AnchoredPositionX, to, duration);
}

TweenHandle Tween::AnchorPosY(RectTransform& rect, float to, float duration) {
    return TweenSystem::Get().Start(rect, TweenSystem::Property::AnchoredPositionY, to, duration);
}

TweenHandle Tween::TextFade(Text& text, float toAlpha, float duration) {
    // A text fades through the same Alpha property as other graphics.
    return Fade(text, toAlpha, duration);
}

TweenHandle Tween::Fade(Graphic& graphic, float toAlpha, float duration) {
    return TweenSystem::Get().Start(graphic, TweenSystem::Property::Alpha, toAlpha, duration);
}

int Tween::Kill(Component& target, bool complete) {
    TweenSystem* system = TweenSystem::Find();
    // Matches this exact component, so tweens on other components of the same object, such as its
    // Transform, keep running.
    return system != nullptr ? system->KillTweensOf(target, complete) : 0;
}
