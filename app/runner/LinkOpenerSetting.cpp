#include "app/runner/LinkOpenerSetting.h"

#include <fstream>
#include <nlohmann/json.hpp>

bool LinkOpenerSetting::Resolve(const std::filesystem::path& assetsDirectory,
                                const std::optional<std::string>& option, std::vector<std::string>& command,
                                std::string& error) {
    command.clear();
    if (option) {
        if (!option->empty()) {
            command.push_back(*option);
        }
        return true;
    }
    const std::filesystem::path file = assetsDirectory / "config" / "desktop.json";
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the desktop settings " + file.string();
        return false;
    }
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    const auto opener = json.is_object() ? json.find("linkOpener") : json.end();
    if (json.is_discarded() || !json.is_object() || opener == json.end() || !opener->is_array()) {
        error = file.string() + ": linkOpener must be a list of texts, e.g. [\"xdg-open\"]";
        return false;
    }
    for (const nlohmann::json& part : *opener) {
        if (!part.is_string() || part.get<std::string>().empty()) {
            error = file.string() + ": linkOpener must be a list of non-empty texts";
            command.clear();
            return false;
        }
        command.push_back(part.get<std::string>());
    }
    return true;
}
