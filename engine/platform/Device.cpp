/*
 * Filters links before they reach another program, and keeps the culture in use and the keys
 * pressed in the current frame. A link first passes the filter, is then recorded, and only after
 * that goes to the configured opener, so a refused link leaves nothing but a log line. Of the key
 * slots only the first keysDownCount_ are valid; later ones hold names from earlier frames, and
 * their buffers are reused.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"
#include "engine/platform/DetachedProcess.h"
#include "engine/platform/TextScanner.h"

#include <fmt/format.h>

namespace {

constexpr std::size_t kLoggedUrlLength = 64;

bool IsControlOrSpace(char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and so pass as control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

// Only web and mail links: anything else (a file path, "file:", "-option") could make the
// opener run or open something local.
bool IsOpenableUrl(std::string_view url) {
    for (const char c : url) {
        if (IsControlOrSpace(c)) {
            return false;
        }
    }
    TextScanner scanner(url);
    if (scanner.ConsumeIgnoringCase("https:") || scanner.ConsumeIgnoringCase("http:")) {
        // An authority is required: "https://" followed by a host.
        return scanner.Consume('/') && scanner.Consume('/') && !scanner.AtEnd() && !scanner.Consume('/');
    }
    if (scanner.ConsumeIgnoringCase("mailto:")) {
        return !scanner.AtEnd();
    }
    return false;
}

// Short and on one line, so a refused link cannot flood or split the log.
std::string ForLog(std::string_view url) {
    std::string shown(url.substr(0, kLoggedUrlLength));
    for (char& c : shown) {
        if (IsControlOrSpace(c) && c != ' ') {
            c = '?';
        }
    }
    if (url.size() > kLoggedUrlLength) {
        shown += "...";
    }
    return shown;
}

} // namespace

bool Device::SetCulture(std::string_view name) {
    const DateTimeCulture* culture = DateTimeCulture::Find(name);
    if (culture == nullptr) {
        return false;
    }
    culture_ = culture;
    return true;
}

void Device::SetKeyDown(std::string_view name) {
    if (GetKeyDown(name)) {
        return;
    }
    if (keysDownCount_ < keysDown_.size()) {
        keysDown_[keysDownCount_].assign(name);
    } else {
        keysDown_.emplace_back(name);
    }
    ++keysDownCount_;
}

bool Device::GetKeyDown(std::string_view name) const {
    for (std::size_t i = 0; i < keysDownCount_; ++i) {
        if (TextScanner::EqualsIgnoringCase(keysDown_[i], name)) {
            return true;
        }
    }
    return false;
}

bool Device::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Device", fmt::format("refused to open link \"{}\": only http, https and mailto links "
                                           "are opened",
                                           ForLog(url)));
        return false;
    }
    // Recorded before the opener runs, so a link whose opener fails to start stays in the list
    // although the call returns false.
    openedUrls_.emplace_back(url);
    if (linkOpener_.empty()) {
        return true;
    }
    std::string error;
    if (!SpawnDetached(linkOpener_, url, error)) {
        Log::Warning("Device",
                     fmt::format("cannot start link opener \"{}\": {}", linkOpener_.front(), error));
        return false;
    }
    return true;
}
