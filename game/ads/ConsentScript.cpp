/*
 * Runs the consent flow against the consent service and reports its result as an error text, or as
 * no message on success. GatherConsent updates the consent state first and turns to the form only
 * if ads may not be requested yet; every branch ends in the same completion chain, which calls the
 * caller and then logs any error.
 */
#include "game/ads/ConsentScript.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/consent/ConsentService.h"

#include <memory>

namespace {

std::optional<std::string> MessageOf(const std::optional<FormError>& error) {
    return error ? std::optional<std::string>(error->Message()) : std::nullopt;
}

} // namespace

bool ConsentScript::CanRequestAds() const {
    return ConsentService::Get().CanRequestAds();
}

void ConsentScript::GatherConsent(Completion onComplete) {
    Log::Info("Consent", "Gathering consent.");
    ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.consentDebugSettings.debugGeography = ConsentDebugSettings::DebugGeography::Disabled;

    // The caller first, then this component's own step; a component gone by then is skipped.
    auto chain = std::make_shared<const Completion>(
        [onComplete = std::move(onComplete),
         self = Ref<ConsentScript>(this)](const std::optional<std::string>& message) {
            // Calling an empty std::function throws, so this test lets a caller pass no
            // completion.
            if (onComplete) {
                onComplete(message);
            }
            if (ConsentScript* script = self.Get()) {
                script->UpdateErrorPopup(message);
            }
        });
    ConsentService::Get().Update(request, [chain](std::optional<FormError> updateError) {
        if (updateError) {
            (*chain)(MessageOf(updateError));
            return;
        }
        // Consent that already allows ads ends the flow here with no message, so no form is
        // loaded.
        if (ConsentService::Get().CanRequestAds()) {
            (*chain)(std::nullopt);
            return;
        }
        ConsentService::Get().LoadAndShowConsentFormIfRequired(
            [chain](std::optional<FormError> formError) { (*chain)(MessageOf(formError)); });
    });
}

void ConsentScript::UpdateErrorPopup(const std::optional<std::string>& message) {
    // An empty text counts as no error, just like a missing one.
    if (message && !message->empty()) {
        Log::Error("Consent", "Error of consent " + *message);
    }
}

void ConsentScript::Reflect(TypeRegistry& registry) {
    registry.Add<ConsentScript>("ConsentScript").ReadOnly("CanRequestAds", [](const ConsentScript& consent) {
        return consent.CanRequestAds();
    });
}
