#pragma once
// SdkConfig: how the stand-in SDKs behave, read from one JSON file (assets/config/sdk.json, or the
// file named by --sdk-config). The file holds one object per SDK:
//
//   { "analytics": { "trackingAuthorization": "authorized", "trackingAnswerDelay": 1.0 },
//     "social": { "initDelay": 0.5 }, "ads": { ... }, "consent": { ... } }
//
// Each SDK reads its own section when it needs a setting, so a change made with Set (a scenario
// script's setup lines, a test) applies to what happens next. Every fresh engine starts again
// from the last loaded file's content; without a loaded file every section is empty and the
// SDKs use their defaults. docs/sdk.md lists the keys.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class SdkConfig {
public:
    /// Reads the file and makes it the current and the reset content. A missing or malformed file
    /// leaves the configuration as it was and sets `error` (with the path, and for bad JSON the
    /// line and column).
    static bool Load(const std::filesystem::path& file, std::string& error);
    /// The section of one SDK; an empty object when the file has none.
    static const nlohmann::json& Section(std::string_view name);
    /// Overrides one key of a section until the next engine starts.
    static void Set(std::string_view section, std::string_view key, nlohmann::json value);
    /// Forgets the loaded file: every section empty again (tests that loaded one clean up so).
    static void Clear();
    /// Back to the last loaded file's content, dropping every Set; each fresh engine does this.
    static void ResetToLoaded();

    /// The default file under an assets folder: config/sdk.json.
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetsDirectory);

    /// Reads a number setting of a section, or `fallback` when it is absent; a present value that
    /// is not a number of at least `minimum` is reported under `logCategory` and replaced by
    /// `fallback`.
    static double Number(std::string_view section, std::string_view key, double fallback, double minimum,
                         std::string_view logCategory);
    /// Reads a text setting of a section, or `fallback` when it is absent or not a text (reported).
    static std::string Text(std::string_view section, std::string_view key, std::string_view fallback,
                            std::string_view logCategory);
};
