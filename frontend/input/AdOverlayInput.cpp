/*
 * Routes clicks and Escape to the consent form, the full-screen ad or a banner, looking the
 * services up on the engine at each call and keeping no state. The form is checked before the ad
 * and the ad before the banners. A true result tells the caller that the input is used up and must
 * not reach the game.
 */
#include "frontend/input/AdOverlayInput.h"

#include "engine/core/Engine.h"
#include "frontend/ui/AdOverlayLayout.h"
#include "sdk/adnet/AdNetwork.h"
#include "sdk/adnet/BannerView.h"
#include "sdk/adnet/FullScreenAd.h"
#include "sdk/consent/ConsentService.h"

bool AdOverlayInput::Modal(Engine& engine) {
    const AdNetwork* network = engine.FindService<AdNetwork>();
    const ConsentService* consent = engine.FindService<ConsentService>();
    return (network != nullptr && network->ShowingAd() != nullptr) ||
           (consent != nullptr && consent->IsFormShowing());
}

bool AdOverlayInput::Click(Engine& engine, glm::vec2 point, glm::vec2 screen) {
    AdNetwork* network = engine.FindService<AdNetwork>();
    ConsentService* consent = engine.FindService<ConsentService>();
    // Click needs both services; with either absent it takes nothing.
    if (network == nullptr || consent == nullptr) {
        return false;
    }
    const AdOverlayLayout layout(screen);
    if (consent->IsFormShowing()) {
        if (layout.AcceptButton().Contains(point)) {
            consent->PlayerAccepts();
        } else if (layout.DismissButton().Contains(point)) {
            consent->PlayerDismisses();
        }
        // Returned even when the point missed both buttons, so the form blocks everything under
        // it.
        return true;
    }
    if (const FullScreenAd* ad = network->ShowingAd(); ad != nullptr) {
        // The close button is tested first, so a point inside both it and the card closes the ad
        // instead of clicking it.
        if (layout.CloseButton().Contains(point)) {
            network->PlayerClosesAd();
        } else if (ad->IsShowing() && layout.FullScreenCard().Contains(point)) {
            network->PlayerClicksAd();
        }
        return true;
    }
    // The newest banner is drawn on top, so it takes the click.
    const auto& banners = network->Banners();
    for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
        if ((*it)->IsOnScreen() && layout.Banner((*it)->GetAdSize(), (*it)->GetPosition()).Contains(point)) {
            network->PlayerClicksBanner(**it);
            return true;
        }
    }
    return false;
}

bool AdOverlayInput::Escape(Engine& engine) {
    AdNetwork* network = engine.FindService<AdNetwork>();
    ConsentService* consent = engine.FindService<ConsentService>();
    // One press removes one layer: with the form and an ad both up, the first Escape dismisses the
    // form only.
    if (consent != nullptr && consent->IsFormShowing()) {
        consent->PlayerDismisses();
        return true;
    }
    if (network != nullptr && network->ShowingAd() != nullptr) {
        network->PlayerClosesAd();
        return true;
    }
    return false;
}
