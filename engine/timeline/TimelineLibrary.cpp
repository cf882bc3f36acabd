/*
 * One map holds the timelines as shared pointers to const assets: Register fills it, and both
 * direct look-ups and the installed asset lookup go through Find. The callback handed to
 * StaticState empties it.
 */
#include "engine/timeline/TimelineLibrary.h"

#include "engine/core/StaticState.h"
#include "engine/reflect/Codec.h"

#include <cassert>
#include <map>
#include <string>

namespace {

std::map<std::string, std::shared_ptr<const TimelineAsset>, std::less<>>& Timelines() {
    static std::map<std::string, std::shared_ptr<const TimelineAsset>, std::less<>> timelines;
    return timelines;
}

StaticState::Registration resetTimelines{[] { Timelines().clear(); }};

} // namespace

std::shared_ptr<const TimelineAsset>
TimelineLibrary::Register(std::shared_ptr<const TimelineAsset> timeline) {
    assert(timeline != nullptr);
    // The key is copied from the asset's name before the next line moves the pointer away.
    auto& slot = Timelines()[timeline->name()];
    // Code still holding a replaced asset keeps it alive through its own pointer.
    slot = std::move(timeline);
    return slot;
}

std::shared_ptr<const TimelineAsset> TimelineLibrary::Find(std::string_view name) {
    const auto found = Timelines().find(name);
    return found != Timelines().end() ? found->second : nullptr;
}

void TimelineLibrary::InstallAssetLookup() {
    AssetSlot<const TimelineAsset>::find = [](std::string_view name) { return Find(name); };
}
