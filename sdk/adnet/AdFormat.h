#pragma once
// AdFormat: the kinds of ad the network serves; each unit ID belongs to one of them.

#include <optional>
#include <string_view>

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen, Native };

/// The format's name in config keys, unit-ID tables and logs: "banner", "interstitial",
/// "rewarded", "appopen", "native".
std::string_view AdFormatName(AdFormat format);
/// The format a name stands for; nullopt for an unknown name.
std::optional<AdFormat> ParseAdFormat(std::string_view name);
