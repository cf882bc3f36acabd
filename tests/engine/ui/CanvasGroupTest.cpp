/*
 * Checks how CanvasGroup settings combine along the parent chain. Each test builds a small
 * hierarchy under a canvas, puts groups on some of its objects and asks the static Effective
 * functions about the deepest object. It then changes a field and asks again, so the answers have
 * to follow the fields without a rebuild.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

namespace {

class CanvasGroupTest : public EngineTest {};

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheChainUntilAGroupIgnoresItsParents) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeRect("Panel", canvas.gameObject(), Stretched());
    GameObject& row = MakeRect("Row", panel, Stretched());
    GameObject& icon = MakeRect("Icon", row, Stretched());
    Image& image = icon.AddComponent<Image>();
    image.color = {1, 1, 1, 0.5f};
    canvas.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    CanvasGroup& rowGroup = row.AddComponent<CanvasGroup>();
    rowGroup.alpha = 0.5f;

    // Canvas 0.5 times row 0.5 gives 0.25. The image's own alpha comes on top in EffectiveColor:
    // 0.25 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(icon), 0.25f);
    EXPECT_FLOAT_EQ(image.EffectiveColor().w, 0.125f);
    rowGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(icon), 0.5f);
    // The result stays 0.5 but its source changes: a disabled group counts neither for its alpha
    // nor for its ignoreParentGroups.
    rowGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(icon), 0.5f); // only the canvas's group is left
}

TEST_F(CanvasGroupTest, InteractableAndBlockingAreOffIfAnyGroupAboveTurnsThemOff) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeRect("Panel", canvas.gameObject(), Stretched());
    GameObject& leaf = MakeRect("Leaf", panel, Stretched());
    CanvasGroup& top = canvas.gameObject().AddComponent<CanvasGroup>();
    // This group keeps its defaults, which allow both, and still cannot undo what the group above
    // turns off.
    leaf.AddComponent<CanvasGroup>();
    top.interactable = false;
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf));
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(leaf));
    top.interactable = true;
    top.blocksRaycasts = false;
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(leaf));
}

} // namespace
