/*
 * Turns the state of the ad network and the consent service into filled rectangles and glyphs in a
 * GeometryBatch. Paint asks both services what is showing and draws banners, then the full-screen
 * ad, then the consent form, so a later one covers an earlier one. Boxes come from
 * AdOverlayLayout, and the sizes written here are reference pixels multiplied by its scale. Text
 * goes through Label, which binds the font atlas and unbinds it at the end, so the rectangles that
 * follow a label are plain colour again.
 */
#include "frontend/ui/AdOverlayPainter.h"

#include "engine/core/Engine.h"
#include "engine/core/SaturatingCast.h"
#include "frontend/render/GeometryBatch.h"
#include "frontend/ui/TextPainter.h"
#include "sdk/adnet/AdNetwork.h"
#include "sdk/adnet/BannerView.h"
#include "sdk/adnet/FullScreenAd.h"
#include "sdk/adnet/RewardedAd.h"
#include "sdk/consent/ConsentService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Colours chosen for text contrast of at least 4.5:1 against what they sit on.
constexpr glm::vec4 kCream{1.0f, 0.973f, 0.906f, 1.0f};    // #FFF8E7, ad cards
constexpr glm::vec4 kInk{0.169f, 0.114f, 0.055f, 1.0f};    // #2B1D0E, text on cream
constexpr glm::vec4 kSoftInk{0.29f, 0.227f, 0.157f, 1.0f}; // #4A3A28, body text on cream
constexpr glm::vec4 kFrame{0.541f, 0.353f, 0.169f, 1.0f};  // #8A5A2B, ad borders
constexpr glm::vec4 kBadge{0.122f, 0.373f, 0.545f, 1.0f};  // #1F5F8B, "Ad" badge, accept button
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBackdrop{0.063f, 0.078f, 0.094f, 0.94f}; // behind a full-screen ad
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};          // behind the consent dialog
constexpr glm::vec4 kDialogInk{0.102f, 0.102f, 0.102f, 1.0f}; // #1A1A1A
constexpr glm::vec4 kDialogBody{0.2f, 0.2f, 0.2f, 1.0f};      // #333333
constexpr glm::vec4 kQuietButton{0.91f, 0.91f, 0.91f, 1.0f};  // #E8E8E8

// The house ads, one per format.
struct HouseAd {
    std::string_view headline;
    std::string_view body;
    std::string_view action;
};
constexpr HouseAd kInterstitial{"Sandstorm Shades", "See the road through any storm.", "Shop the shades"};
constexpr HouseAd kRewarded{"Oasis Springs Water", "Ice-cold refills at every checkpoint.", "Find a spring"};
constexpr HouseAd kAppOpen{"Dune Diner", "Breakfast on the road, all day long.", "See the menu"};

// Fills the whole box with the edge colour and covers it with the fill, inset by width. The border
// therefore lies inside the box and does not reach past the area the layout gave.
void Frame(GeometryBatch& batch, const AdOverlayLayout::Box& box, float width, glm::vec4 fill,
           glm::vec4 edge) {
    batch.FillRect(box.min, box.max, edge);
    batch.FillRect(box.min + glm::vec2(width), box.max - glm::vec2(width), fill);
}

} // namespace

void AdOverlayPainter::Paint(Engine& engine, GeometryBatch& batch, glm::vec2 screen) {
    const AdNetwork* network = engine.FindService<AdNetwork>();
    const ConsentService* consent = engine.FindService<ConsentService>();
    // Both services are required: with either one absent nothing is drawn, not even what the other
    // is showing.
    if (network == nullptr || consent == nullptr) {
        return;
    }
    const AdOverlayLayout layout(screen);
    for (const auto& banner : network->Banners()) {
        if (banner->IsOnScreen()) {
            PaintBanner(batch, layout, *banner);
        }
    }
    if (const FullScreenAd* ad = network->ShowingAd(); ad != nullptr && ad->IsShowing()) {
        PaintFullScreen(batch, layout, *ad);
    }
    if (consent->IsFormShowing()) {
        PaintConsentForm(batch, layout);
    }
    // Leaves the batch without a texture for whatever is added next.
    batch.UseTexture(nullptr);
}

void AdOverlayPainter::PaintBanner(GeometryBatch& batch, const AdOverlayLayout& layout,
                                   const BannerView& banner) {
    const AdOverlayLayout::Box box = layout.Banner(banner.GetAdSize(), banner.GetPosition());
    const float s = layout.scale();
    // The border scales with the screen but stays at least one pixel wide: at scale 0.25, 3 * 0.25
    // = 0.75 becomes 1.
    Frame(batch, box, std::max(1.0f, 3.0f * s), kCream, kFrame);
    PaintBadge(batch, box.min + glm::vec2(8.0f * s), s);
    const float height = box.size().y;
    // Height() is in network points, not pixels, so the choice of design does not change with the
    // screen. A 300x250 banner takes this branch, while a 320x50 one gets the single line below.
    if (banner.GetAdSize().Height() >= 200) {
        // The big rectangle: a tour offer with a button.
        const glm::vec2 c = box.center();
        Label(batch, "Sunset Dune Tours", 40.0f * s, FontCache::Bold, {c.x, box.min.y + height * 0.3f}, kInk);
        Label(batch, "Ride the great dunes at dusk.", 26.0f * s, FontCache::Regular,
              {c.x, box.min.y + height * 0.45f}, kSoftInk);
        const glm::vec2 button = glm::vec2(260.0f, 64.0f) * s;
        const glm::vec2 at{c.x - button.x * 0.5f, box.min.y + height * 0.68f};
        PaintButton(batch, {at, at + button}, "Book a ride", kBadge, kWhite, 26.0f * s);
        return;
    }
    // The line sits between the badge and the right edge, as large as the strip allows.
    const float left = box.min.x + 68.0f * s;
    // The left margin of 68 is the badge's offset of 8, its width of 52 and a gap of 8. At scale 1
    // a 320x50 banner is 480 by 75 pixels, so the text size is min(30, 31.5) = 30 and the line may
    // be 480 - 68 - 10 = 402 pixels wide.
    const float right = box.max.x - 10.0f * s;
    Label(batch, "Ice-cold Camel Cola at every oasis", std::min(30.0f * s, height * 0.42f), FontCache::Bold,
          {(left + right) * 0.5f, box.center().y}, kInk, true, right - left);
}

void AdOverlayPainter::PaintFullScreen(GeometryBatch& batch, const AdOverlayLayout& layout,
                                       const FullScreenAd& ad) {
    const float s = layout.scale();
    batch.FillRect({0.0f, 0.0f}, layout.screen(), kBackdrop);
    const AdOverlayLayout::Box card = layout.FullScreenCard();
    Frame(batch, card, std::max(1.0f, 4.0f * s), kCream, kFrame);
    PaintBadge(batch, card.min + glm::vec2(24.0f * s), s * 1.4f);

    // Any format other than Rewarded and AppOpen gets the interstitial ad.
    const HouseAd& house = ad.Format() == AdFormat::Rewarded  ? kRewarded
                           : ad.Format() == AdFormat::AppOpen ? kAppOpen
                                                              : kInterstitial;
    const float x = card.center().x;
    const float h = card.size().y;
    Label(batch, house.headline, 84.0f * s, FontCache::Bold, {x, card.min.y + h * 0.36f}, kInk);
    Label(batch, house.body, 40.0f * s, FontCache::Regular, {x, card.min.y + h * 0.5f}, kSoftInk);
    const glm::vec2 button = glm::vec2(420.0f, 88.0f) * s;
    // Rows are placed as fractions of the card's height. At scale 1 the card is 820 high, so this
    // button runs from about 508 to 596 and the reward line below it is centred at about 705.
    const glm::vec2 at{x - button.x * 0.5f, card.min.y + h * 0.62f};
    PaintButton(batch, {at, at + button}, house.action, kBadge, kWhite, 36.0f * s);

    std::string_view close = ad.Format() == AdFormat::AppOpen ? "Continue" : "Close";
    if (ad.Format() == AdFormat::Rewarded) {
        // static_cast checks nothing at run time; it relies on an ad whose format is Rewarded
        // being a RewardedAd, so the format test has to stay in front of it.
        const auto& rewarded = static_cast<const RewardedAd&>(ad);
        if (!rewarded.RewardEarned()) {
            char countdown[48];
            // Rounds up, so 2.5 seconds left shows 3. Taking off a millionth first keeps a tiny
            // excess from adding a second: 3.0000001 shows 3, not 4. The lower bound of 1 below
            // avoids announcing 0 seconds while the reward is still not earned.
            const int seconds = SaturatingCast::Ceil(rewarded.SecondsUntilReward() - 1e-6);
            std::snprintf(countdown, sizeof(countdown), "Reward in %d s", std::max(seconds, 1));
            Label(batch, countdown, 40.0f * s, FontCache::Bold, {x, card.min.y + h * 0.86f}, kInk);
            close = "Skip, no reward";
        } else {
            Label(batch, "Reward earned!", 40.0f * s, FontCache::Bold, {x, card.min.y + h * 0.86f}, kInk);
        }
    }
    PaintButton(batch, layout.CloseButton(), close, kInk, kCream, 30.0f * s);
}

void AdOverlayPainter::PaintConsentForm(GeometryBatch& batch, const AdOverlayLayout& layout) {
    const float s = layout.scale();
    batch.FillRect({0.0f, 0.0f}, layout.screen(), kShade);
    const AdOverlayLayout::Box dialog = layout.ConsentDialog();
    Frame(batch, dialog, std::max(1.0f, 2.0f * s), kWhite, kFrame);
    const float left = dialog.min.x + 60.0f * s;
    // Uncentred text takes the anchor's x as its left edge, while y is still the middle of the
    // line.
    Label(batch, "Your privacy", 56.0f * s, FontCache::Bold, {left, dialog.min.y + 90.0f * s}, kDialogInk,
          false);
    constexpr std::string_view kLines[] = {"We and our partners use data from this device",
                                           "to show ads that suit you and to measure them.",
                                           "You can change your choice at any time."};
    // At scale 1 the lines are centred 180, 232 and 284 below the dialog's top; the buttons begin
    // at 422, so there is room for two more lines at this spacing.
    float y = dialog.min.y + 180.0f * s;
    for (std::string_view line : kLines) {
        Label(batch, line, 34.0f * s, FontCache::Regular, {left, y}, kDialogBody, false);
        y += 52.0f * s;
    }
    PaintButton(batch, layout.DismissButton(), "Not now", kQuietButton, kDialogInk, 34.0f * s);
    PaintButton(batch, layout.AcceptButton(), "Accept", kBadge, kWhite, 34.0f * s);
}

void AdOverlayPainter::PaintButton(GeometryBatch& batch, const AdOverlayLayout::Box& box,
                                   std::string_view label, glm::vec4 fill, glm::vec4 ink, float size) {
    batch.UseTexture(nullptr);
    batch.FillRect(box.min, box.max, fill);
    // Limiting the label to 90% of the width keeps a margin at both sides: a button 300 pixels
    // wide gives its text 270, and a longer label is set smaller.
    Label(batch, label, size, FontCache::Bold, box.center(), ink, true, box.size().x * 0.9f);
}

void AdOverlayPainter::PaintBadge(GeometryBatch& batch, glm::vec2 at, float scale) {
    const glm::vec2 size = glm::vec2(52.0f, 32.0f) * scale;
    batch.UseTexture(nullptr);
    batch.FillRect(at, at + size, kBadge);
    Label(batch, "Ad", 22.0f * scale, FontCache::Bold, at + size * 0.5f, kWhite);
}

// Adds up the same advances that move the pen in Label, so centring and fitting match what is
// drawn. Text is read byte by byte; the cast to unsigned char keeps bytes above 127 from turning
// negative where char is signed.
float AdOverlayPainter::Measure(std::string_view text, int pixels, FontCache::Style style) {
    float width = 0.0f;
    for (char c : text) {
        width += static_cast<float>(fonts_.GetGlyph(pixels, style, static_cast<unsigned char>(c)).advance);
    }
    return width;
}

// Draws one line and returns its width in pixels, or 0 when there is no font to draw with. The
// anchor's y is the middle of the line. A maxWidth of zero or less switches the fitting off.
float AdOverlayPainter::Label(GeometryBatch& batch, std::string_view text, float size, FontCache::Style style,
                              glm::vec2 anchor, glm::vec4 color, bool centred, float maxWidth) {
    if (!fonts_.available() || fonts_.atlas() == nullptr) {
        return 0.0f;
    }
    int pixels = FontCache::ClampSize(SaturatingCast::Round(size));
    float width = Measure(text, pixels, style);
    // A line too long for its box is set smaller until it fits (glyph advances round per size).
    while (maxWidth > 0.0f && width > maxWidth && pixels > FontCache::ClampSize(0)) {
        // Scales by the ratio of allowed to measured width, and drops at least one pixel per pass
        // so that the loop ends. For 30 pixels, a width of 500 and a limit of 402 the next size is
        // about 24. At the smallest size ClampSize allows the loop stops, even if the line is
        // still too wide.
        pixels = FontCache::ClampSize(std::min(pixels - 1, SaturatingCast::To(pixels * maxWidth / width)));
        width = Measure(text, pixels, style);
    }
    const float height = static_cast<float>(fonts_.FontHeight(pixels, style));
    glm::vec2 pen{centred ? anchor.x - width * 0.5f : anchor.x, anchor.y - height * 0.5f};
    pen = {std::round(pen.x), std::round(pen.y)}; // glyphs on whole pixels stay crisp
    batch.UseTexture(fonts_.atlas());
    for (char c : text) {
        const FontCache::Glyph& glyph = fonts_.GetGlyph(pixels, style, static_cast<unsigned char>(c));
        // A glyph without pixels, such as a space, adds no geometry but still moves the pen.
        if (glyph.width > 0) {
            TextPainter::Glyph(batch, glyph, pen, color);
        }
        pen.x += static_cast<float>(glyph.advance);
    }
    batch.UseTexture(nullptr);
    return width;
}
