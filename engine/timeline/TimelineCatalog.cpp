#include "engine/timeline/TimelineCatalog.h"

#include "engine/timeline/TimelineLibrary.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

bool TimelineCatalog::Load(const std::filesystem::path& folder, std::string& error) {
    std::error_code code;
    if (!std::filesystem::exists(folder, code)) {
        return true; // a game without cutscenes
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::string problems;
    for (const auto& file : files) {
        std::ifstream in(file);
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        TimelineAsset asset(file.stem().string(), 1.0);
        std::string why;
        if (json.is_discarded()) {
            why = "malformed JSON";
        } else if (TimelineAsset::Parse(file.stem().string(), json, asset, why)) {
            TimelineLibrary::Register(std::make_shared<const TimelineAsset>(std::move(asset)));
            continue;
        }
        problems += (problems.empty() ? "" : "\n") + file.string() + ": " + why;
    }
    error = problems;
    return problems.empty();
}
