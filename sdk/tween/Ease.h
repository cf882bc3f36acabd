#pragma once
// Ease: the shape of a tween's progress over its duration. Every curve starts at 0 and ends at 1;
// OutBack overshoots past 1 before it settles.

#include <string_view>

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

/// The eased progress at `t` (0..1; values outside are clamped).
float EaseValue(Ease ease, float t);
/// The curve's name as written in docs and logs ("OutQuad").
std::string_view EaseName(Ease ease);
