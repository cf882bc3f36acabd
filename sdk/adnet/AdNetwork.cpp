/*
 * Initialisation, ad requests and the player's actions on full-screen ads queue their outcome
 * through After, and OnFrameStart runs what is due. Initialize collects callbacks that
 * CompleteInitialization delivers together, working out the adapter states once and reusing them.
 * RequestAd checks the unit ID, fixes the fill result and answers after the latency. showing_ is
 * the single full-screen slot, filled by TakeScreen and emptied by ReleaseScreen.
 */
#include "sdk/adnet/AdNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/SdkConfig.h"
#include "sdk/adnet/AdsSettings.h"
#include "sdk/adnet/BannerView.h"
#include "sdk/adnet/FullScreenAd.h"
#include "sdk/adnet/TestAdUnits.h"

#include <array>
#include <fmt/format.h>
#include <utility>

namespace {

constexpr std::string_view kLog = "AdNet";

// The mediation adapters the network is built with, after its own.
constexpr std::array<std::string_view, 4> kMediationAdapters{"OasisMedia", "MirageExchange", "CaravanNet",
                                                             "SiroccoAds"};

// adapters=mixed: the network itself and every second adapter are ready.
bool AdapterReady(std::string_view mode, std::size_t index) {
    if (mode == "none") {
        return false;
    }
    // With "mixed", indices 0, 2 and 4 are ready: the network, MirageExchange and SiroccoAds.
    return mode == "ready" || index % 2 == 0;
}

// Native has no fill key of its own: it shares "fill.banner".
std::string FillKey(AdFormat format) {
    return fmt::format("fill.{}", AdFormatName(format == AdFormat::Native ? AdFormat::Banner : format));
}

} // namespace

AdNetwork::AdNetwork(Engine& /*engine*/) {}

AdNetwork::~AdNetwork() = default;

AdNetwork& AdNetwork::Get() {
    return Engine::Current().GetService<AdNetwork>();
}

void AdNetwork::Initialize(std::function<void(const InitializationStatus&)> onInitComplete) {
    // Stored before the early return, so a call made while initialisation is running is still
    // answered when it completes.
    initCallbacks_.push_back(std::move(onInitComplete));
    if (initializing_) {
        return;
    }
    initializing_ = true;
    // initializing_ is set on this path too, so several repeat calls within one frame share a
    // single queued completion.
    if (initialized_) {
        After(0, [this] { CompleteInitialization(); });
        return;
    }
    Log::Info(kLog, "initializing");
    After(AdsSettings::Seconds("ads", "init"), [this] { CompleteInitialization(); });
}

void AdNetwork::CompleteInitialization() {
    initializing_ = false;
    if (!initialized_) {
        const std::string mode = AdsSettings::Choice("ads", "adapters");
        const double latency = AdsSettings::Seconds("ads", "init");
        std::map<std::string, AdapterStatus> adapters;
        // The `<=` gives one pass more than there are mediation adapters: index 0 is the network,
        // and 1 to 4 map to entries 0 to 3.
        for (std::size_t i = 0; i <= kMediationAdapters.size(); ++i) {
            const std::string name(i == 0 ? kName : kMediationAdapters[i - 1]);
            const bool ready = AdapterReady(mode, i);
            adapters.emplace(
                name, AdapterStatus(ready ? AdapterStatus::State::Ready : AdapterStatus::State::NotReady,
                                    ready ? "Ready" : "Timeout: the adapter did not start in time", latency));
        }
        status_ = InitializationStatus(std::move(adapters));
        initialized_ = true;
        Log::Info(kLog, fmt::format("initialized (adapters: {})", mode));
    }
    std::vector<std::function<void(const InitializationStatus&)>> ready;
    // Swapped out before any callback runs, so one that calls Initialize again adds to the emptied
    // member instead of the vector being iterated. initializing_ is already false by then, so that
    // call queues a completion of its own.
    ready.swap(initCallbacks_);
    for (auto& callback : ready) {
        if (callback) {
            callback(status_);
        }
    }
}

void AdNetwork::RecordMediationCall(std::string call) {
    Log::Info(kLog, call);
    mediationCalls_.push_back(std::move(call));
}

void AdNetwork::PlayerClosesAd() {
    if (showing_ == nullptr) {
        return;
    }
    // The queued close names the ad that was on screen at the press, not whichever holds the slot
    // later. Being weak, it does not keep that ad alive, and does nothing if it has gone.
    std::weak_ptr<FullScreenAd> ad = showing_;
    After(0, [ad] {
        if (auto shown = ad.lock()) {
            shown->Close();
        }
    });
}

void AdNetwork::PlayerClicksAd() {
    if (showing_ == nullptr || !showing_->IsShowing()) {
        return;
    }
    std::weak_ptr<FullScreenAd> ad = showing_;
    After(0, [ad] {
        // Checked again because the ad may have closed between the click and this frame start; the
        // locked pointer keeps it alive while listeners run.
        if (auto shown = ad.lock(); shown && shown->IsShowing()) {
            shown->OnAdClicked.Invoke();
        }
    });
}

void AdNetwork::PlayerClicksBanner(BannerView& banner) {
    banner.Click();
}

void AdNetwork::OnFrameStart(double /*realDeltaSeconds*/) {
    queue_.RunDue();
}

void AdNetwork::AddBanner(std::shared_ptr<BannerView> banner) {
    banners_.push_back(std::move(banner));
}

void AdNetwork::RemoveBanner(const BannerView& banner) {
    // Matches by address, not content. The list may hold the last owner, so `banner` must not be
    // used after this.
    std::erase_if(banners_,
                  [&banner](const std::shared_ptr<BannerView>& held) { return held.get() == &banner; });
}

bool AdNetwork::TakeScreen(std::shared_ptr<FullScreenAd> ad) {
    if (showing_ != nullptr) {
        return false;
    }
    showing_ = std::move(ad);
    return true;
}

void AdNetwork::ReleaseScreen(const FullScreenAd& ad) {
    // Only the ad that holds the slot can free it; a late release from another leaves the current
    // one on screen.
    if (showing_.get() == &ad) {
        showing_.reset();
    }
}

std::optional<AdError> AdNetwork::CheckUnit(AdFormat format, const std::string& adUnitId) const {
    if (!TestAdUnits::IsWellFormed(adUnitId)) {
        return AdError(
            AdError::InvalidRequest,
            fmt::format("Invalid ad unit ID \"{}\": expected sl-pub-<16 digits>/<10 digits>", adUnitId));
    }
    // TestAdUnits is asked first, and the config's "units" only for IDs it does not know. An entry
    // there that is not a text or names no format leaves this empty, so the ID is reported as
    // unknown.
    std::optional<AdFormat> unitFormat = TestAdUnits::FormatOf(adUnitId);
    if (!unitFormat) {
        const nlohmann::json& units = SdkConfig::Section("ads").value("units", nlohmann::json::object());
        const auto it = units.find(adUnitId);
        if (it != units.end() && it->is_string()) {
            unitFormat = ParseAdFormat(it->get<std::string>());
        }
    }
    if (!unitFormat) {
        return AdError(AdError::UnknownAdUnit, fmt::format("Unknown ad unit ID \"{}\"", adUnitId));
    }
    if (*unitFormat != format) {
        return AdError(AdError::InvalidRequest,
                       fmt::format("Ad unit ID \"{}\" is a {} unit, not a {} unit", adUnitId,
                                   AdFormatName(*unitFormat), AdFormatName(format)));
    }
    return std::nullopt;
}

void AdNetwork::RequestAd(AdFormat format, const std::string& adUnitId,
                          std::function<void(std::optional<AdError>, ResponseInfo)> done) {
    if (std::optional<AdError> invalid = CheckUnit(format, adUnitId)) {
        Log::Warning(kLog, fmt::format("{} load failed: {}", AdFormatName(format), invalid->GetMessage()));
        After(0, [done = std::move(done), error = std::move(*invalid)] { done(error, ResponseInfo()); });
        return;
    }
    // Picked now and captured, so a setting changed during the latency affects later requests
    // only.
    const std::string fill = AdsSettings::Choice("ads", FillKey(format));
    // The counter advances even when the fill leads to an error, so served IDs can have gaps:
    // served, no fill, served gives 1 and 3.
    ResponseInfo response(fmt::format("sl-resp-{}", ++responses_), std::string(kName));
    After(AdsSettings::Seconds("ads", "latency"),
          [done = std::move(done), fill, response = std::move(response)] {
              if (fill == "no") {
                  done(AdError(AdError::NoFill, "No fill."), ResponseInfo());
              } else if (fill == "error") {
                  done(AdError(AdError::InternalError, "Internal error: the ad server did not answer."),
                       ResponseInfo());
              } else {
                  done(std::nullopt, response);
              }
          });
}
