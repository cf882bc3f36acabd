/*
 * Tests rich text in three stages: parsing markup into visible text, links and style runs; finding
 * the link under a screen point; and breaking text into lines. The parser tests use RichText alone
 * and need no engine, while the other two groups put a Text component in a box of known size. Link
 * and line positions are counted in characters of the visible text, after recognised tags have
 * been removed.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace {

// The parts of a TextLink that these tests compare, with the equality and printing that GoogleTest
// needs to check whole lists at once.
struct LinkSpan {
    std::string id;
    int first;
    int count;
    friend bool operator==(const LinkSpan&, const LinkSpan&) = default;
};

std::vector<LinkSpan> SpansOf(const std::vector<TextLink>& links) {
    std::vector<LinkSpan> spans;
    for (const TextLink& link : links) {
        spans.push_back({link.id, link.firstCharacter, link.characterCount});
    }
    return spans;
}

// Prints a span as id, start and length, for example terms[9+5].
void PrintTo(const LinkSpan& span, std::ostream* out) {
    *out << span.id << "[" << span.first << "+" << span.count << "]";
}

class RichTextTest : public ::testing::Test {};

// "Read our " is 9 characters, so the first link starts at 9. Its 5 letters and the 5 characters
// of " and " put the second at 19. The bold tags inside that link neither split it nor count
// towards its 14 characters. Quoted and bare ids are both accepted.
TEST_F(RichTextTest, LinksCoverTheirCharactersInTheVisibleText) {
    RichText text;
    text.Parse(R"(Read our <link="terms">Terms</link> and <link=privacy><b>Privacy</b> Policy</link>.)",
               true);
    EXPECT_EQ(text.visibleText(), "Read our Terms and Privacy Policy.");
    EXPECT_EQ(SpansOf(text.links()), (std::vector<LinkSpan>{{"terms", 9, 5}, {"privacy", 19, 14}}));
}

TEST_F(RichTextTest, LinkRangesCountCharactersNotBytes) {
    RichText text;
    text.Parse("Prix 5 € — <link='buy'>acheter</link>", true);
    EXPECT_EQ(text.visibleText(), "Prix 5 € — acheter");
    // The prefix is 11 characters, but the euro sign and the dash take three bytes each in UTF-8,
    // so a byte count would give 15.
    EXPECT_EQ(SpansOf(text.links()), (std::vector<LinkSpan>{{"buy", 11, 7}}));
}

TEST_F(RichTextTest, StyleTagsSplitTheTextIntoRuns) {
    RichText text;
    text.Parse("<b>Fast</b> <i>and</i> <color=#ff8000>hot</color>", true);
    EXPECT_EQ(text.visibleText(), "Fast and hot");
    const auto& runs = text.runs();
    // The two spaces between the styled words are runs of their own, which makes five. This is an
    // ASSERT because the lines below index up to 4.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Fast");
    EXPECT_TRUE(runs[0].bold);
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[2].text, "and");
    EXPECT_TRUE(runs[2].italic);
    EXPECT_EQ(runs[4].text, "hot");
    EXPECT_TRUE(runs[4].hasColor);
    // The green byte 80 in hexadecimal is 128, scaled to the range 0..1.
    EXPECT_FLOAT_EQ(runs[4].color.y, 128.0f / 255.0f);
    EXPECT_FALSE(runs[3].hasColor);
}

TEST_F(RichTextTest, UnknownOrMalformedTagsAreShownAsWritten) {
    RichText text;
    text.Parse("a <size=3>b <color=red>c</color> 1 < 2 > 0", true);
    // The unknown size tag and the colour that is not a hex value stay as text, yet the closing
    // colour tag is dropped although its opening tag was shown. The lone angle brackets are kept.
    EXPECT_EQ(text.visibleText(), "a <size=3>b <color=red>c 1 < 2 > 0");
    EXPECT_TRUE(text.links().empty());
}

TEST_F(RichTextTest, WithoutMarkupTheSourceIsShownAsItIs) {
    RichText text;
    text.Parse("<link=x>raw</link>", false);
    EXPECT_EQ(text.visibleText(), "<link=x>raw</link>");
    EXPECT_TRUE(text.links().empty());
}

TEST_F(RichTextTest, AnUnclosedLinkRunsToTheEndAndANewLinkEndsTheOpenOne) {
    RichText text;
    text.Parse("<link=a>one<link=b>two", true);
    // Neither link has a closing tag: the first ends where the second opens, at character 3, and
    // the second ends with the text.
    EXPECT_EQ(SpansOf(text.links()), (std::vector<LinkSpan>{{"a", 0, 3}, {"b", 3, 3}}));
}

// A 110 x 200 unit text box at the canvas's top-left corner, 100 units in from both edges. Font
// size 20: 11 units per character (10 per line), lines 24 units apart.
struct LinkHitCase {
    const char* name;
    TextAnchor alignment;
    glm::vec2 pointInBox; // reference units from the box's top-left corner
    const char* expected;
};

void PrintTo(const LinkHitCase& c, std::ostream* out) {
    *out << c.name;
}

// The parameter pairs a hit case with a screen width, so each point is tried at full and at half
// scale.
class TextLinkHitTest : public EngineTest,
                        public ::testing::WithParamInterface<std::tuple<LinkHitCase, int>> {};

TEST_P(TextLinkHitTest, FindsTheLinkUnderTheScreenPoint) {
    const auto& [c, screenWidth] = GetParam();
    // The height keeps the 16:9 shape of the reference size, so a single factor converts units to
    // pixels: 960 gives 540 and a scale of 0.5.
    Screen::SetResolution(screenWidth, screenWidth * 9 / 16);
    const float scale = static_cast<float>(screenWidth) / 1920.0f;
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& box =
        MakeRect("Box", canvas.gameObject(), RectLayout{{0, 1}, {0, 1}, {0, 1}, {100, -100}, {110, 200}});
    Text& text = box.AddComponent<Text>();
    text.fontSize = 20;
    text.alignment = c.alignment;
    // Lays out as "Tap here" / "to" / "continue": the link is the whole third line.
    text.SetText("Tap here to <link=\"next\">continue</link>");
    // The box starts at (100, 100) units from the top left, so the case's point is shifted by that
    // before scaling.
    const glm::vec2 screenPoint = (glm::vec2(100, 100) + c.pointInBox) * scale;
    EXPECT_EQ(text.FindLinkAt(screenPoint), c.expected);
}

// The link is 8 characters, 88 units wide, on the line from y 48 to 72, so x 87 hits and 89
// misses. Centring adds (110 - 88) / 2 = 11 units on the left, so x 5 misses and 15 hits. The
// block is 72 high, so middle alignment moves it down by (200 - 72) / 2 = 64. At the bottom right
// the link covers x 22..110 and y 176..200.
const LinkHitCase kLinkHitCases[] = {
    {"OnTheLinkedWordAtTheLeft", TextAnchor::UpperLeft, {5, 60}, "next"},
    {"OnTheLastLetterOfTheLink", TextAnchor::UpperLeft, {87, 71}, "next"},
    {"JustPastTheEndOfTheLink", TextAnchor::UpperLeft, {89, 60}, ""},
    {"OnAWordOutsideTheLink", TextAnchor::UpperLeft, {5, 10}, ""},
    {"BelowTheLastLine", TextAnchor::UpperLeft, {5, 80}, ""},
    {"LeftOfACentredLine", TextAnchor::UpperCenter, {5, 60}, ""},
    {"OnACentredLink", TextAnchor::UpperCenter, {15, 60}, "next"},
    {"OnTheLinkOfAMiddleAlignedBlock", TextAnchor::MiddleCenter, {15, 64 + 60}, "next"},
    {"AboveAMiddleAlignedBlock", TextAnchor::MiddleCenter, {15, 60}, ""},
    {"OnTheLinkOfARightAlignedBottomBlock", TextAnchor::LowerRight, {105, 200 - 12}, "next"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextLinkHitTest,
                         ::testing::Combine(::testing::ValuesIn(kLinkHitCases), ::testing::Values(1920, 960)),
                         [](const auto& info) {
                             // The width is part of the name because each case runs twice and test
                             // names must be unique, as in OnACentredLinkAt960.
                             return std::string(std::get<0>(info.param).name) + "At" +
                                    std::to_string(std::get<1>(info.param));
                         });

class TextLayoutTest : public EngineTest {};

TEST_F(TextLayoutTest, LinesWrapAtTheLastSpaceThatFitsAndCutWordsLongerThanALine) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& box = MakeRect("Box", canvas.gameObject(), Centred({55, 100})); // 5 characters of size 20
    Text& text = box.AddComponent<Text>();
    text.fontSize = 20;
    text.SetText("go far\nnitrous!");
    std::vector<std::string> lines;
    for (const TextLine& line : text.Lines()) {
        // The string is ASCII, so character positions can be used directly as byte positions in
        // substr.
        lines.push_back(text.VisibleText().substr(static_cast<std::size_t>(line.firstCharacter),
                                                  static_cast<std::size_t>(line.characterCount)));
    }
    // The space and the newline at the breaks belong to no line. The 8 characters of the last word
    // do not fit in 5, so it is cut after "nitro".
    EXPECT_EQ(lines, (std::vector<std::string>{"go", "far", "nitro", "us!"}));
}

TEST_F(TextLayoutTest, ChangingTheTextOrTheMarkupSwitchRelaysTheText) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& box = MakeRect("Box", canvas.gameObject(), Centred({1000, 100}));
    Text& text = box.AddComponent<Text>();
    text.SetText("<b>x</b>");
    EXPECT_EQ(text.Lines().at(0).characterCount, 1);
    // Only the switch changes here, with no new SetText, yet the next read must count all 8
    // characters of the source, tags included.
    text.richText = false;
    EXPECT_EQ(text.Lines().at(0).characterCount, 8);
    text.SetText("abc");
    EXPECT_EQ(text.Lines().at(0).characterCount, 3);
}

} // namespace
