#pragma once
// SharedPref: the names of the stored keys and the three link settings. The keys are fixed; the
// links come from assets/config/links.json, read once at start-up: a missing or malformed file
// stops the start-up with a clear error rather than leaving a link empty.

#include <filesystem>
#include <string>

class TypeRegistry;

namespace Varek {

class SharedPref {
public:
    static void Reflect(TypeRegistry& registry);

    static inline const std::string lastCarSelectedIndex = "lastCarSelectedIndex";
    static inline const std::string CarsPurchasedData = "CarsPurchasedData";
    static inline const std::string CashAmount = "CashAmount";
    static inline const std::string PrivacyShown = "PrivacyShown";
    static inline const std::string ModeUnlockTime = "ModeUnlockTime";
    static inline const std::string StuntModeUnlocked = "StuntModeUnlocked";
    static inline const std::string NewModeArivedDisplayed = "NewModeArivedDisplayed";
    static inline const std::string StuntIntroDisplayed = "StuntIntroDisplayed";

    /// The game's privacy-policy web page.
    static inline std::string PrivacyPolicyUrl;
    /// The game's own page in the app store.
    static inline std::string RateUsLink;
    /// The maker's developer page in the app store.
    static inline std::string MoreGames;

    /// Reads the link settings; false with `error` naming the file and the problem.
    static bool LoadLinks(const std::filesystem::path& file, std::string& error);
    /// A stored flag is set exactly when it holds the text "true".
    static bool IsFlagSet(const std::string& key);
    static void SetFlag(const std::string& key);
};

} // namespace Varek
