#pragma once
// GameModes: the four ways to play. 0 (no name) means no mode has been chosen since launch.

namespace Varek {

enum class GameModes : int {
    DesertVillage = 1, // village story missions
    StuntDrift = 2,    // stunt-drift race against an AI car
    DriftRace = 3,     // drift races on the story machinery, with their own level counter
    NewRace = 4,       // short timed levels
};

} // namespace Varek
