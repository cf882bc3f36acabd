/*
 * Clicks on a text label with an embedded link and checks which page the device is asked to open.
 * A click goes through the UI raycaster to the label, and OpenHyperLink then tests the device's
 * pointer position against the link in its text. On a hit it opens the address that SharedPref
 * holds for its link type and fires onClick. The addresses are static, so the fixture swaps in
 * test values and restores the old ones afterwards.
 */
#include "game/shell/OpenHyperLink.h"

#include "engine/core/Scene.h"
#include "engine/platform/PlatformService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "game/shell/SharedPref.h"
#include "tests/support/EngineTest.h"

#include <optional>

using Varek::SharedPref;
using Varek::Utils::OpenHyperLink;
using LinkType = OpenHyperLink::LinkType;

namespace {

// A label on a canvas with one link in the middle of its line, and the link component on it.
class OpenHyperLinkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Saved before they are overwritten, because these statics outlive the test and others in
        // the same process may read them.
        savedLinks_ = {SharedPref::PrivacyPolicyUrl, SharedPref::RateUsLink};
        SharedPref::PrivacyPolicyUrl = "https://sandline.test/privacy";
        SharedPref::RateUsLink = "https://store.test/sandline";
        engine().scenes().AddScene("Menu", [this](Scene& scene) {
            GameObject& canvas = scene.CreateRoot("Canvas");
            canvas.AddComponent<RectTransform>();
            canvas.AddComponent<Canvas>();
            GameObject& label = GameObject::Create("PrivacyText", canvas.transform());
            label.AddComponent<RectTransform>().sizeDelta = {900, 80};
            Text& text = label.AddComponent<Text>();
            text.fontSize = 40;
            // Without wrapping the text stays on one line, so a scan across the middle of the
            // label meets both plain text and the link.
            text.wrap = false;
            text.SetText("Please read our <link=\"pp\">privacy policy</link> first");
            OpenHyperLink& link = label.AddComponent<OpenHyperLink>();
            link.textComponent = text;
            // Counts onClick separately from the opened pages, since a link can fire it without
            // opening one.
            link.onClick.AddListener([this] { ++clicks_; });
            link_ = link;
        });
        ASSERT_TRUE(engine().Launch());
    }
    void TearDown() override {
        SharedPref::PrivacyPolicyUrl = savedLinks_.first;
        SharedPref::RateUsLink = savedLinks_.second;
        EngineTest::TearDown();
    }

    /// A point across the middle of the label that is (or is not) on its link.
    glm::vec2 PointOnLabel(bool onLink) const {
        const UiRect rect = link_->gameObject().GetComponent<RectTransform>()->GetScreenRect();
        // Steps 2 pixels at a time from the left edge and takes the first point that fits, so the
        // test depends on no fixed glyph widths.
        for (float x = rect.x + 1; x < rect.xMax(); x += 2) {
            const glm::vec2 point{x, rect.center().y};
            // An empty link id means the point is off the link. The character check also rules out
            // blank space, so a point beside the link still lies on the label's text.
            if (link_->textComponent->FindLinkAt(point).empty() != onLink &&
                link_->textComponent->FindCharacterAt(point) >= 0) {
                return point;
            }
        }
        ADD_FAILURE() << "no such point on the label";
        return rect.center();
    }
    /// A player's click: the device's pointer moves there and the UI takes the click.
    void ClickAt(glm::vec2 point) {
        // The pointer and the raycast get the same point because the component reads the pointer,
        // not the point passed to Click.
        PlatformService::Get().device().SetPointerPosition(point);
        const UiClickResult result = engine().GetService<UiRaycaster>().Click(point);
        // Confirms that the label took the click, so a test that expects nothing to open can't
        // pass just because the click missed.
        EXPECT_EQ(result.receiver.Get(), &link_->gameObject());
    }
    const std::vector<std::string>& Opened() const { return PlatformService::Get().device().OpenedUrls(); }

    Ref<OpenHyperLink> link_;
    int clicks_ = 0;
    std::pair<std::string, std::string> savedLinks_;
};

struct LinkCase {
    const char* name;
    LinkType type;
    const char* opened; // "" for nothing
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenHyperLinkTypeTest : public OpenHyperLinkTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(OpenHyperLinkTypeTest, AClickOnTheLinkOpensThePageOfItsTypeThenFiresOnClick) {
    const LinkCase& c = GetParam();
    link_->link_Type = c.type;
    ClickAt(PointOnLabel(true));
    // Type none opens no page, yet onClick still fires once, as it does for the other types.
    if (*c.opened != '\0') {
        EXPECT_EQ(Opened(), std::vector<std::string>{c.opened});
    } else {
        EXPECT_TRUE(Opened().empty());
    }
    EXPECT_EQ(clicks_, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Types, OpenHyperLinkTypeTest,
    ::testing::Values(LinkCase{"PrivacyPolicy", LinkType::privacyPolicy, "https://sandline.test/privacy"},
                      LinkCase{"RateUs", LinkType::RateUs, "https://store.test/sandline"},
                      LinkCase{"None", LinkType::none, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenHyperLinkTest, AClickOnTheLabelBesideTheLinkDoesNothing) {
    // A type with a page is set, so only the missed link can be the reason that nothing opens.
    link_->link_Type = LinkType::RateUs;
    ClickAt(PointOnLabel(false));
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(clicks_, 0);
}

TEST_F(OpenHyperLinkTest, TheHitTestReadsTheDevicePointer) {
    link_->link_Type = LinkType::privacyPolicy;
    // The two positions disagree on purpose: the raycast lands on the link while the pointer is
    // beside it, and the pointer decides.
    PlatformService::Get().device().SetPointerPosition(PointOnLabel(false));
    engine().GetService<UiRaycaster>().Click(PointOnLabel(true)); // the UI's point alone doesn't count
    EXPECT_TRUE(Opened().empty());
    PlatformService::Get().device().SetPointerPosition(PointOnLabel(true));
    // Called directly, without a raycast, to show that the pointer's position is enough for a hit.
    link_->OnPointerClick();
    EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(OpenHyperLinkTest, ALinkComponentWithoutItsLabelIgnoresClicks) {
    link_->link_Type = LinkType::privacyPolicy;
    // Found while the label is still set, since PointOnLabel reads the text through textComponent.
    const glm::vec2 point = PointOnLabel(true);
    link_->textComponent = nullptr;
    ClickAt(point);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(clicks_, 0);
}

} // namespace
