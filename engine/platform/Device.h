#pragma once
// Device: what the game knows about the machine it runs on — platform, network, screen sleep,
// the UTC clock, the regional date format, pointer and keys of the current frame, and opening
// web links. A plain object the engine owns and feeds each frame; nothing in it reads the host
// after construction, so headless runs and tests set every part of it themselves.
// Links are always recorded (tests read OpenedUrls()); they reach a real program only when a
// link opener is configured, and only for http, https and mailto, so no local path or
// option-like text can reach it.

#include "engine/platform/DateTimeCulture.h"
#include "engine/platform/RuntimePlatform.h"
#include "engine/platform/UtcClock.h"

#include <chrono>
#include <cstddef>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// Special values of Device::GetSleepTimeout(); positive values are seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Device {
public:
    /// The clock starts at the host's current time.
    Device() = default;
    explicit Device(std::chrono::sys_seconds startUtc) : clock_(startUtc) {}

    RuntimePlatform GetPlatform() const { return platform_; }
    void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

    NetworkReachability GetInternetReachability() const { return reachability_; }
    void SetInternetReachability(NetworkReachability reachability) { reachability_ = reachability; }

    /// Seconds without input before the screen may dim, or a SleepTimeout value.
    int GetSleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

    std::chrono::sys_seconds UtcNow() const { return clock_.Now(); }
    /// Seconds since 1970-01-01 UTC including the part of the current second.
    double UtcNowSeconds() const { return clock_.NowSeconds(); }
    void SetUtcNow(std::chrono::sys_seconds instant) { clock_.Set(instant); }
    /// Called by the engine every frame with the frame's real duration.
    void AdvanceClock(double seconds) { clock_.Advance(seconds); }
    /// Jumps the clock forward or back (tests, debug tools).
    void MoveClock(double seconds) { clock_.Move(seconds); }

    const DateTimeCulture& Culture() const { return *culture_; }
    /// Switches to a culture by name (see DateTimeCulture::Find); false, and no change, if unknown.
    bool SetCulture(std::string_view name);
    std::string FormatGeneralDateTime(std::chrono::sys_seconds instant) const {
        return culture_->FormatGeneral(instant);
    }
    std::optional<std::chrono::sys_seconds> TryParseDateTime(std::string_view text) const {
        return culture_->TryParse(text);
    }

    /// Screen pixels, origin top left, y down.
    glm::vec2 GetPointerPosition() const { return pointer_; }
    void SetPointerPosition(glm::vec2 position) { pointer_ = position; }

    /// Marks a key (e.g. "space", "escape", "a") as pressed this frame; names ignore case.
    void SetKeyDown(std::string_view name);
    bool GetKeyDown(std::string_view name) const;
    /// Forgets this frame's key presses; the engine calls it after each frame.
    void ClearFrameKeys() { keysDownCount_ = 0; }

    /// Records the link and, when an opener is configured, starts it without waiting. False for
    /// links that are refused (see above) or when the opener cannot be started.
    bool OpenURL(std::string_view url);
    /// Every link accepted by OpenURL, oldest first.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    /// The program and leading arguments to open links with, e.g. {"xdg-open"}; the link is
    /// passed as one more argument. Empty (the default): links are only recorded.
    void SetLinkOpener(std::vector<std::string> command) { linkOpener_ = std::move(command); }

private:
    RuntimePlatform platform_ = RuntimePlatform::Desktop;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    int sleepTimeout_ = SleepTimeout::SystemSetting;
    UtcClock clock_;
    const DateTimeCulture* culture_ = DateTimeCulture::Find("en-US");
    glm::vec2 pointer_{0.0f, 0.0f};
    // Slots are reused frame after frame so pressing keys does not allocate in steady state.
    std::vector<std::string> keysDown_;
    std::size_t keysDownCount_ = 0;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> linkOpener_;
};
