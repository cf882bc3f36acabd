#pragma once
// PrefabLibrary: the prefab files one scene load uses, read from the prefabs folder at their
// first use and kept until the load ends, so every instance of a prefab sees the same text and
// a prefab edited between loads is picked up at the next one. It only finds, reads and parses;
// SceneReader checks and expands what it returns. See docs/scene-format.md.

#include "engine/reflect/Value.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PrefabLibrary {
public:
    struct Prefab {
        std::string name;
        std::string file; // the path, as error lines name it
        /// Why the prefab cannot be used at all (a bad name, no file, not a regular file): an error
        /// of the instance that names it. Empty when the file was read.
        std::string unusable;
        /// Malformed JSON: where in the file and why; an error of the prefab file itself.
        std::string parseWhere;
        std::string parseReason;
        /// The parsed file (null when it did not parse); shared with the descriptions built from it.
        std::shared_ptr<const Value> document = std::make_shared<const Value>();
    };

    explicit PrefabLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// The prefabs folder beside a scenes folder: assets/scenes -> assets/prefabs.
    static std::filesystem::path BesideScenes(const std::filesystem::path& scenesDir);
    /// A prefab name is a relative path inside the folder ("stunt/Coin"): no "..", no leading '/'
    /// and no backslash, so it can never name a file outside.
    static bool IsPlainName(std::string_view name);

    /// The prefab `name`, read at its first use in this load.
    const Prefab& Get(const std::string& name);

private:
    Prefab Read(const std::string& name) const;
    std::vector<std::string> Neighbours(const std::string& name) const;

    std::filesystem::path folder_;
    std::map<std::string, Prefab, std::less<>> cache_;
};
