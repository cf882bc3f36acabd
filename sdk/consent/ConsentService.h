#pragma once
// ConsentService: the stand-in of the consent (user messaging) SDK, an engine service. An update of
// the consent information learns the region's status from the SDK config's "consent" section
// (not-required, required or obtained; docs/sdk.md); where consent is required, the consent form
// is loaded and shown and the player accepts or dismisses it (form=accept|dismiss|error, or the
// front end's dialog buttons). Like the real service it remembers the outcome across launches in
// consent.json in the data folder (written to a temporary file, then renamed), so a player who
// gave consent once is not asked again. Callbacks run on the main thread at the start of a later
// frame, never inside the call that asked for them.

#include "engine/core/EngineService.h"
#include "sdk/SdkCallbackQueue.h"
#include "sdk/consent/ConsentRequestParameters.h"
#include "sdk/consent/ConsentStatus.h"
#include "sdk/consent/FormError.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

class Engine;

class ConsentService final : public EngineService {
public:
    /// Called once with no error, or with the error.
    using Callback = std::function<void(std::optional<FormError> error)>;

    explicit ConsentService(Engine& engine);

    /// The running engine's consent service.
    static ConsentService& Get();

    /// Refreshes the consent information (after `consent.updateDelay` real seconds).
    void Update(const ConsentRequestParameters& parameters, Callback onComplete);
    /// Loads and shows the form when the status is required; the callback runs once the player
    /// dismissed it (with or without having given consent), or at once when no form is needed.
    void LoadAndShowConsentFormIfRequired(Callback onDismissed);

    ConsentStatus GetConsentStatus() const { return status_; }
    /// Ads may be requested: consent obtained or not required.
    bool CanRequestAds() const;
    /// The last update found a form for this player's region.
    bool IsConsentFormAvailable() const { return formAvailable_; }
    /// Forgets the consent information, the remembered file included (a debug action).
    void Reset();

    /// The parameters of the last update (tests read them).
    const std::optional<ConsentRequestParameters>& LastRequest() const { return lastRequest_; }

    // The consent form on screen, and what the player does with it (front end, scripted player).
    bool IsFormShowing() const { return formShowing_; }
    /// The player gives consent and the form closes.
    void PlayerAccepts();
    /// The player closes the form without consent.
    void PlayerDismisses();

    void OnFrameStart(double realDeltaSeconds) override;

private:
    void After(double delaySeconds, std::function<void()> action) {
        queue_.After(delaySeconds, std::move(action));
    }
    void FinishUpdate(Callback onComplete);
    void CloseForm(ConsentStatus outcome);
    void Remember() const;
    void LoadRemembered();

    std::filesystem::path file_; // empty without a data folder
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::optional<ConsentRequestParameters> lastRequest_;
    Callback onFormDismissed_;
    SdkCallbackQueue queue_;
    std::uint64_t formSerial_ = 0; // which form a scripted answer belongs to
    bool formAvailable_ = false;
    bool formShowing_ = false;
};
