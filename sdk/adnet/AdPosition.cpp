/*
 * Maps a banner anchor to its fixed lowercase name through a switch over the enumerators; a value
 * outside the enum falls through to "top".
 */
#include "sdk/adnet/AdPosition.h"

std::string_view AdPositionName(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return "top";
    case AdPosition::Bottom:
        return "bottom";
    case AdPosition::TopLeft:
        return "top-left";
    case AdPosition::TopRight:
        return "top-right";
    case AdPosition::BottomLeft:
        return "bottom-left";
    case AdPosition::BottomRight:
        return "bottom-right";
    case AdPosition::Center:
        return "center";
    }
    return "top";
}
