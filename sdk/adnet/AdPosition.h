#pragma once
// AdPosition: where on the screen a banner view sits, the network's fixed set of anchors.

#include <string_view>

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "center".
std::string_view AdPositionName(AdPosition position);
