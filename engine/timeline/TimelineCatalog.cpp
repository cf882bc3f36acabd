/*
 * Each JSON file in the folder is read, parsed and registered in turn. A failure adds its reason
 * to a newline-separated list and the loop moves on, so the good timelines are registered even
 * when the result is false.
 */
#include "engine/timeline/TimelineCatalog.h"

#include "engine/sceneio/DataFile.h"
#include "engine/timeline/TimelineLibrary.h"

bool TimelineCatalog::Load(const std::filesystem::path& folder, std::string& error) {
    std::string problems;
    for (const auto& file : DataFile::JsonFilesIn(folder)) { // a game without cutscenes has none
        Value json;
        std::string why;
        if (!DataFile::ReadJson(file, "the timeline", json, why)) {
            problems += (problems.empty() ? "" : "\n") + why;
            continue;
        }
        // TimelineAsset has no default constructor, so one is built here for Parse to fill.
        TimelineAsset asset(file.stem().string(), 1.0);
        if (TimelineAsset::Parse(file.stem().string(), json, asset, why)) {
            TimelineLibrary::Register(std::make_shared<const TimelineAsset>(std::move(asset)));
            continue;
        }
        problems += (problems.empty() ? "" : "\n") + file.string() + ": " + why;
    }
    error = problems;
    return problems.empty();
}
