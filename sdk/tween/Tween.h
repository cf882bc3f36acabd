#pragma once
// Tween: the factory of tweens, the game's way to animate a value over time:
//
//   Tween::FillAmount(timerImage, 0.0f, 5.0f).SetUpdate(true).OnComplete([this] { TimeUp(); });
//   Tween::AnchorPosY(panel, 0.0f, 0.4f).SetEase(Ease::OutBack);
//
// Each tween starts from the target's current value, runs on scaled time unless SetUpdate(true)
// and is driven by TweenSystem (see there for when values change and callbacks run). Targets are
// held by reference that notices destruction: a destroyed target ends its tweens silently.

#include "sdk/tween/TweenHandle.h"

class Component;
class Graphic;
class Image;
class RectTransform;
class Text;
class Transform;

class Tween {
public:
    /// Image::fillAmount to `to`.
    static TweenHandle FillAmount(Image& image, float to, float duration);
    /// Transform::localPosition, one axis.
    static TweenHandle LocalMoveX(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveZ(Transform& transform, float to, float duration);
    /// RectTransform::anchoredPosition, one axis (UI slides).
    static TweenHandle AnchorPosX(RectTransform& rect, float to, float duration);
    static TweenHandle AnchorPosY(RectTransform& rect, float to, float duration);
    /// The alpha of a text's colour.
    static TweenHandle TextFade(Text& text, float toAlpha, float duration);
    /// The alpha of any graphic's colour (images, texts).
    static TweenHandle Fade(Graphic& graphic, float toAlpha, float duration);
    /// Kills every running tween of `target` (with `complete`: each jumps to its end and runs its
    /// callback); returns how many.
    static int Kill(Component& target, bool complete = false);
};
