/*
 * Reads build.json and registers the scenes it names. A file that can't be read or has the wrong
 * shape ends the call at once; after that, problems are gathered in errors so one run reports them
 * together. Good entries wait in found, and AddScene runs after the whole list has passed, which
 * keeps a faulty list from registering part of its scenes.
 */
#include "engine/sceneio/SceneCatalog.h"

#include "engine/core/SceneSystem.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/Value.h"
#include "engine/sceneio/DataFile.h"
#include "engine/sceneio/JsonPointer.h"
#include "engine/sceneio/JsonSceneSource.h"
#include "engine/sceneio/PrefabLibrary.h"
#include "engine/sceneio/SceneErrors.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

namespace {

// A scene name becomes a file name, so it may not reach outside the scenes folder.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

std::string Lowered(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool SceneCatalog::LoadBuildList(const std::filesystem::path& scenesDir, SceneSystem& scenes,
                                 std::string& error) {
    return LoadBuildList(scenesDir, PrefabLibrary::BesideScenes(scenesDir), scenes, error);
}

bool SceneCatalog::LoadBuildList(const std::filesystem::path& scenesDir,
                                 const std::filesystem::path& prefabsDir, SceneSystem& scenes,
                                 std::string& error) {
    const std::filesystem::path listFile = scenesDir / "build.json";
    SceneErrors errors(listFile.string());
    Value root;
    if (!DataFile::ReadJson(listFile, "the build list", root, error)) {
        return false;
    }
    // The order of the tests matters: contains guards root["scenes"], since operator[] on a
    // non-const Value would add a missing member.
    if (!root.is_object() || !root.contains("scenes") || !root["scenes"].is_array()) {
        error = listFile.string() + ": expected {\"scenes\": [\"SceneName\", ...]}, got " +
                reflect_detail::Describe(root);
        return false;
    }
    for (const auto& [key, value] : root.items()) {
        if (key != "scenes") {
            errors.Add(JsonPointer::Child("", key), "", "", "unknown member '" + key + "'; expected scenes");
        }
    }
    const Value& list = root["scenes"];
    std::vector<std::pair<std::string, std::filesystem::path>> found;
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = JsonPointer::Child("/scenes", i);
        // is_string comes first because get<std::string>() throws on other types.
        if (!list[i].is_string() || !IsPlainName(list[i].get<std::string>())) {
            errors.Add(where, "", "",
                       "a scene name is a plain file name, got " + reflect_detail::Describe(list[i]));
            continue;
        }
        const std::string name = list[i].get<std::string>();
        // "Splash" followed by "splash" is refused through seen; FindBuildIndex covers scenes
        // added before this call.
        if (std::find(seen.begin(), seen.end(), Lowered(name)) != seen.end() ||
            scenes.FindBuildIndex(name) >= 0) {
            errors.Add(where, "", "",
                       "scene " + name + " is listed twice (names match without regard to case)");
            continue;
        }
        // Recorded before the file check, so a repeated name without a file gets the missing-file
        // error once and the duplicate error after that.
        seen.push_back(Lowered(name));
        std::filesystem::path file = scenesDir / (name + ".json");
        if (!std::filesystem::is_regular_file(file)) {
            errors.Add(where, "", "", "scene " + name + " has no file " + file.string());
            continue;
        }
        found.emplace_back(name, std::move(file));
    }
    // Skipped when errors exist: a list whose entries were all refused has its reasons already.
    if (found.empty() && errors.empty()) {
        errors.Add("/scenes", "", "", "the build list names no scene");
    }
    if (!errors.empty()) {
        error = errors.Text();
        return false;
    }
    // found keeps the order of the list, so the first name listed is added first.
    for (auto& [name, file] : found) {
        scenes.AddScene(name, std::make_unique<JsonSceneSource>(name, std::move(file), prefabsDir));
    }
    return true;
}
