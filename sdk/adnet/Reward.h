#pragma once
// Reward: what a rewarded ad pays once the player has watched it to the end.

#include <string>

struct Reward {
    std::string type; // the ad unit's reward name, "coins"
    double amount = 0;
};
