/*
 * Fills three static link strings from a JSON file and keeps yes/no flags in PlayerPrefs as text.
 * LoadLinks has to succeed before the links are used, since they start out empty and the reflected
 * properties return whatever they hold at that moment.
 */
#include "game/shell/SharedPref.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sceneio/DataFile.h"

#include <nlohmann/json.hpp>

namespace Varek {

bool SharedPref::LoadLinks(const std::filesystem::path& file, std::string& error) {
    nlohmann::json links;
    if (!DataFile::ReadJson(file, "the link settings", links, error)) {
        return false;
    }
    for (auto [name, target] : {std::pair{"PrivacyPolicyUrl", &PrivacyPolicyUrl},
                                std::pair{"RateUsLink", &RateUsLink}, std::pair{"MoreGames", &MoreGames}}) {
        // The order matters: get<std::string> throws on a value that is not a string, so the type
        // is tested before the text is read.
        if (!links.is_object() || !links.contains(name) || !links[name].is_string() ||
            links[name].get<std::string>().empty()) {
            error = file.string() + ": " + name + " must be a non-empty text (a link)";
            return false;
        }
        *target = links[name].get<std::string>();
    }
    return true;
}

bool SharedPref::IsFlagSet(const std::string& key) {
    // The default makes a key that was never stored read as not set.
    return PlayerPrefs::GetString(key, "false") == "true";
}

void SharedPref::SetFlag(const std::string& key) {
    PlayerPrefs::SetString(key, "true");
}

void SharedPref::Reflect(TypeRegistry& registry) {
    registry.Add<SharedPref>("SharedPref", "")
        .StaticProperty("PrivacyPolicyUrl", [] { return SharedPref::PrivacyPolicyUrl; })
        .StaticProperty("RateUsLink", [] { return SharedPref::RateUsLink; })
        .StaticProperty("MoreGames", [] { return SharedPref::MoreGames; });
}

} // namespace Varek
