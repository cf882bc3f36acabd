#ifdef SANDLINE_HAS_FRONTEND

#include "frontend/ui/FontCache.h"

#include "tests/frontend/FrontendFixture.h"

#include <string>

namespace {

class FontCacheTest : public FrontendFixture {
protected:
    // A white text over the whole 960x540 picture (reference units at half scale).
    Text& MakeText(const std::string& content) {
        GameObject& canvas = MakeCanvas();
        GameObject& box = MakeBox(canvas, "Label", {0, 0}, {1920, 1080});
        Text& text = box.AddComponent<Text>();
        text.SetText(content);
        text.alignment = TextAnchor::MiddleCenter;
        text.color = {1, 1, 1, 1};
        return text;
    }
    int WhitePixels() const { return CountNear({0, 0, 960, 540}, {1, 1, 1, 1}, 0.1f); }
};

TEST(FontCacheSizesTest, SmallSizesAreExactAndBigOnesShareAFewRungs) {
    for (int size = 4; size <= FontCache::kExactSizes; ++size) {
        EXPECT_EQ(FontCache::RasterSize(size), size);
    }
    int rungs = 0;
    int previous = FontCache::kExactSizes;
    for (int size = FontCache::kExactSizes + 1; size <= 400; ++size) {
        const int raster = FontCache::RasterSize(size);
        EXPECT_NEAR(raster, std::min(size, 256), std::min(size, 256) * 0.05) << size;
        rungs += raster != previous ? 1 : 0;
        previous = raster;
    }
    EXPECT_LE(rungs, 20);
}

TEST_F(FontCacheTest, ATextThatGrowsAndShrinksEveryFrameKeepsItsGlyphs) {
    // A countdown's pulse: a new pixel size every frame, from 65 to 256 and back.
    Text& text = MakeText("3 2 1 GO");
    for (int pass = 0; pass < 2; ++pass) {
        for (int pixels = 65; pixels <= 256; ++pixels) {
            text.fontSize = (pass == 0 ? pixels : 321 - pixels) * 2;
            Draw(960, 540);
        }
    }
    EXPECT_EQ(Picture(960, 540).fonts().restarts(), 0);
    EXPECT_GT(WhitePixels(), 2000);
}

TEST_F(FontCacheTest, AFullAtlasStartsOverAndTheNextFrameDrawsEveryCharacter) {
    std::string printable;
    for (char c = '!'; c <= '~'; ++c) {
        printable += c;
    }
    Text& text = MakeText(printable);
    text.fontSize = 40;
    Draw(960, 540);
    const int whiteAtFirst = WhitePixels();
    ASSERT_GT(whiteAtFirst, 500);

    // Every exact size with every printable character is more than one atlas holds.
    for (int pixels = 4; pixels <= FontCache::kExactSizes; ++pixels) {
        text.fontSize = pixels * 2;
        Draw(960, 540);
    }
    EXPECT_GE(Picture(960, 540).fonts().restarts(), 1);

    text.fontSize = 40;
    Draw(960, 540);
    Draw(960, 540);
    // Glyphs land elsewhere in the new atlas, so an edge pixel may round the other way; a missing
    // character would take dozens.
    EXPECT_NEAR(WhitePixels(), whiteAtFirst, whiteAtFirst / 200);
}

} // namespace

#endif
