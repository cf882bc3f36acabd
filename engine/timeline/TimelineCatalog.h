#pragma once
// TimelineCatalog: loads every timeline in a folder (assets/timelines/*.json) into the
// TimelineLibrary, each named after its file. A missing folder holds no timelines.

#include <filesystem>
#include <string>

class TimelineCatalog {
public:
    /// False with every problem ("file: pointer: reason", one per line) when a timeline is bad.
    static bool Load(const std::filesystem::path& folder, std::string& error);
};
