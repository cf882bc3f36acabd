#pragma once
// TimelineLibrary: the run's timeline assets by name (TimelineCatalog fills it from
// assets/timelines/ before the scenes are read; tests register their own). It is emptied when a
// fresh engine starts, like every static of the game.

#include "engine/timeline/TimelineAsset.h"

#include <memory>
#include <string_view>

class TimelineLibrary {
public:
    /// Lets reflected fields name a timeline: the name resolves through this library.
    static void InstallAssetLookup();

    /// Replaces a timeline of the same name for later look-ups.
    static std::shared_ptr<const TimelineAsset> Register(std::shared_ptr<const TimelineAsset> timeline);
    /// The timeline of that exact name, or nullptr.
    static std::shared_ptr<const TimelineAsset> Find(std::string_view name);
};
