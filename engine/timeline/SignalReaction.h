#pragma once
// SignalReaction: what a director does when its timeline passes a signal of this name; the
// reaction is a designer event, bound in the scene like any other.

#include "engine/core/Event.h"

#include <string>

struct SignalReaction {
    std::string signal;
    Event reaction;
};
