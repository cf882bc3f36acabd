/*
 * Finds and parses prefab files by name and caches the outcome. Get calls Read on a cache miss;
 * Read checks the name, then the file's kind, then its text, and stops at the first failure.
 * Failures come back as data in the Prefab, unusable for a bad name or file and parseWhere with
 * parseReason for malformed JSON, so a caller has to look at these before using document.
 */
#include "engine/sceneio/PrefabLibrary.h"

#include "engine/sceneio/DataFile.h"
#include "engine/sceneio/JsonText.h"
#include "engine/sceneio/NameSuggestions.h"

// A trailing slash leaves the path without a filename, so it is stripped first: "assets/scenes/"
// and "assets/scenes" both give "assets/prefabs".
std::filesystem::path PrefabLibrary::BesideScenes(const std::filesystem::path& scenesDir) {
    const std::filesystem::path scenes = scenesDir.has_filename() ? scenesDir : scenesDir.parent_path();
    return scenes.parent_path() / "prefabs";
}

// The prefabs beside a missing one, named as instances name them, for a "did you mean" hint.
std::vector<std::string> PrefabLibrary::Neighbours(const std::string& name) const {
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads end the loop instead of throwing, so a missing folder yields no
    // names and the hint stays empty.
    for (std::filesystem::directory_iterator it(folder_ / folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".json" && it->is_regular_file(error)) {
            names.push_back(folder + it->path().stem().string());
        }
    }
    return names;
}

bool PrefabLibrary::IsPlainName(std::string_view name) {
    // The explicit length 2 keeps the NUL in the searched set; a plain literal would end before
    // it.
    if (name.empty() || name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
        return false;
    }
    // Every step between slashes is a real folder or file name: not empty (no leading, doubled
    // or trailing '/'), not "." and not "..".
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        // Without a further slash the count is huge, and substr clamps it to the end of the name.
        const std::string_view step = name.substr(start, slash - start);
        if (step.empty() || step == "." || step == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

const PrefabLibrary::Prefab& PrefabLibrary::Get(const std::string& name) {
    auto found = cache_.find(name);
    if (found == cache_.end()) {
        // Failed reads are cached too, so a missing prefab is looked up once per library. Map
        // entries don't move, so the returned reference survives later insertions.
        found = cache_.emplace(name, Read(name)).first;
    }
    return found->second;
}

PrefabLibrary::Prefab PrefabLibrary::Read(const std::string& name) const {
    Prefab prefab;
    prefab.name = name;
    if (!IsPlainName(name)) {
        prefab.unusable =
            "a prefab name is a path inside the prefabs folder (\"stunt/Coin\"), without '..', a "
            "leading '/' or '\\', got \"" +
            name + "\"";
        return prefab;
    }
    const std::filesystem::path path = folder_ / (name + ".json");
    prefab.file = path.string();
    // Opening a FIFO or a device would block or read forever; only a regular file is read.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        prefab.unusable = "no prefab " + name + NameSuggestions::Hint(name, Neighbours(name)) +
                          ": there is no file " + prefab.file;
        return prefab;
    }
    if (!std::filesystem::is_regular_file(status)) {
        prefab.unusable = "prefab " + name + ": " + prefab.file + " is not a regular file";
        return prefab;
    }
    std::string text;
    std::string unreadable;
    if (!DataFile::ReadText(path, "the prefab", text, unreadable)) {
        prefab.unusable = "prefab " + name + ": " + unreadable;
        return prefab;
    }
    auto document = std::make_shared<Value>();
    // On failure document keeps its default, a null Value, and unusable stays empty.
    if (JsonText::Parse(text, *document, prefab.parseWhere, prefab.parseReason)) {
        prefab.document = std::move(document);
    }
    return prefab;
}
