#pragma once
// RuntimePlatform: which kind of device the game runs on, and the short names ("desktop",
// "android", "ios") that settings and command lines use for it.

#include <optional>
#include <string_view>

enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

/// "desktop", "android" or "ios".
std::string_view RuntimePlatformName(RuntimePlatform platform);
/// Reads "desktop", "android" or "ios" (any case); nullopt for anything else.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name);
