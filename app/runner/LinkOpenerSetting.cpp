/*
 * Works out the command line for opening links from one of two sources. An option that is present
 * decides alone and the config file is not read; otherwise the list in the config is checked and
 * copied. An empty command with a true result is valid.
 */
#include "app/runner/LinkOpenerSetting.h"

#include "engine/sceneio/DataFile.h"

#include <nlohmann/json.hpp>

bool LinkOpenerSetting::Resolve(const std::filesystem::path& assetsDirectory,
                                const std::optional<std::string>& option, std::vector<std::string>& command,
                                std::string& error) {
    command.clear();
    // Present but empty differs from absent: it succeeds with no command. A filled option becomes
    // one single element, with no splitting at spaces.
    if (option) {
        if (!option->empty()) {
            command.push_back(*option);
        }
        return true;
    }
    const std::filesystem::path file = assetsDirectory / "config" / "desktop.json";
    std::string text;
    if (!DataFile::ReadText(file, "the desktop settings", text, error)) {
        return false;
    }
    // Read without exceptions: anything that is not the expected shape gets the one message below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    const auto opener = json.is_object() ? json.find("linkOpener") : json.end();
    // The order matters: the iterator is looked into only once it is known to point at an entry.
    if (json.is_discarded() || !json.is_object() || opener == json.end() || !opener->is_array()) {
        error = file.string() + ": linkOpener must be a list of texts, e.g. [\"xdg-open\"]";
        return false;
    }
    for (const nlohmann::json& part : *opener) {
        if (!part.is_string() || part.get<std::string>().empty()) {
            error = file.string() + ": linkOpener must be a list of non-empty texts";
            // Drops the parts already copied, so a failure never leaves half a command.
            command.clear();
            return false;
        }
        command.push_back(part.get<std::string>());
    }
    return true;
}
