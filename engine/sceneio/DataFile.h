#pragma once
// DataFile: reads a scene, prefab, config or script file whole, refusing what would hang or exhaust the
// reader (a directory, a device or a pipe, a file larger than kMaxBytes), and parses it with
// JsonText when it is JSON. Every failure is one line that starts with the file's path.

#include "engine/reflect/Value.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class DataFile {
public:
    /// Far above any shipped file; a larger one is a mistake, not data.
    static constexpr std::uintmax_t kMaxBytes = 16u << 20;

    /// The file's text; otherwise false with `error`, "<path>: <what was wrong>", where `role` names
    /// the file as its reader knows it ("the link settings").
    static bool ReadText(const std::filesystem::path& file, std::string_view role, std::string& text,
                         std::string& error);
    /// The file's document; otherwise false with `error` as ReadText gives it, where bad JSON reads
    /// "<path>: malformed JSON at line L, column C: <reason>".
    static bool ReadJson(const std::filesystem::path& file, std::string_view role, Value& out,
                         std::string& error);
    /// The *.json files directly in `folder`, in name order, so catalogs load and report alike on
    /// every machine; none when the folder is missing or unreadable.
    static std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder);
};
