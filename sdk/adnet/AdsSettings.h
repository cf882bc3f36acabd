#pragma once
// AdsSettings: the keys that steer the ad network, the consent service and the app platform, in the
// SDK config's "ads", "consent" and "appplatform" sections and in the scenario command
// `ads KEY=VALUE ...` (docs/sdk.md has the table). One table knows every key, its section, its
// values and its default, so the config file, the command and the services agree on them.

#include <string>
#include <string_view>

class AdsSettings {
public:
    /// Checks one `ads` command pair and, with `store`, keeps it in its section until the next
    /// engine starts. An unknown key or a bad value sets `error` and changes nothing.
    static bool Apply(std::string_view key, std::string_view value, std::string& error, bool store = true);
    /// Checks the current "ads", "consent" and "appplatform" sections; the first bad key or value
    /// sets `error` (a loaded config file is checked so).
    static bool Validate(std::string& error);

    /// A choice setting of a section ("fill.banner" falls back to "fill", then to the default). A
    /// bad stored value is logged and the default used.
    static std::string Choice(std::string_view section, std::string_view key);
    /// A seconds setting of a section, or its default.
    static double Seconds(std::string_view section, std::string_view key);
    /// The `ads KEY=...` keys, for help texts: "adapters=ready|none|mixed init=S ...".
    static std::string CommandSummary();
};
