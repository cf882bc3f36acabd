#pragma once
// AdLog: the ad manager's log lines. Each begins with the ad network's name, a colon and a blank;
// the banner, interstitial and rewarded lines (and the app-open not-ready line) carry one more
// blank in front, as the ad formats have always written them.

#include <string_view>

namespace Varek::Utils {

class AdLog {
public:
    enum class Indent { None, OneBlank };

    static void Info(std::string_view text, Indent indent = Indent::OneBlank);
    static void Error(std::string_view text, Indent indent = Indent::OneBlank);
    /// The network's name, as ad events and log lines carry it.
    static std::string_view Network();
};

} // namespace Varek::Utils
