#pragma once
// AdOverlayPainter: what a player sees of the ad network and the consent service, over the game's
// UI: every banner on screen as an ad box at its position and size, the full-screen ad on screen
// (interstitial, rewarded with its countdown to the reward, app-open) as an overlay with its close
// button, and the consent form as a dialog with its two buttons. The ads are our own house ads,
// labelled "Ad". It only draws what the stand-ins report; AdOverlayInput turns clicks on the
// buttons into the stand-ins' calls. Texts are glyphs of the font cache, so a steady frame
// allocates nothing.

#include "frontend/ui/AdOverlayLayout.h"
#include "frontend/ui/FontCache.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>

class BannerView;
class Engine;
class FullScreenAd;
class GeometryBatch;

class AdOverlayPainter {
public:
    explicit AdOverlayPainter(FontCache& fonts) : fonts_(fonts) {}

    /// Adds the overlays of `engine` (nothing without the stand-ins) for a picture of `screen` pixels.
    void Paint(Engine& engine, GeometryBatch& batch, glm::vec2 screen);

private:
    void PaintBanner(GeometryBatch& batch, const AdOverlayLayout& layout, const BannerView& banner);
    void PaintFullScreen(GeometryBatch& batch, const AdOverlayLayout& layout, const FullScreenAd& ad);
    void PaintConsentForm(GeometryBatch& batch, const AdOverlayLayout& layout);
    void PaintButton(GeometryBatch& batch, const AdOverlayLayout::Box& box, std::string_view label,
                     glm::vec4 fill, glm::vec4 ink, float size);
    void PaintBadge(GeometryBatch& batch, glm::vec2 at, float scale);
    /// A line of ASCII text of `size` screen pixels, set smaller when it is wider than `maxWidth`
    /// (0: any width); `anchor` is its centre (centred) or its left end's middle. Returns its width.
    float Label(GeometryBatch& batch, std::string_view text, float size, FontCache::Style style,
                glm::vec2 anchor, glm::vec4 color, bool centred = true, float maxWidth = 0.0f);
    float Measure(std::string_view text, int pixels, FontCache::Style style);

    FontCache& fonts_;
};
