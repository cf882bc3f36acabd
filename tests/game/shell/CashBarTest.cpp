/*
 * Checks that cash bars show the stored balance from their first frame and then follow each change
 * through a shared list of subscribers. Enabling and disabling a bar adds it to and removes it
 * from that list, so a disabled bar keeps its old text.
 */
#include "game/shell/CashBar.h"

#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/shell/CashSystem.h"
#include "tests/support/EngineTest.h"

using Varek::Ui::CashBar;
using Varek::Utils::CashSystem;

namespace {

// Two bars, each on its own object with its own label.
class CashBarTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The builder runs during Launch and fills bars_ in name order, so index 0 is BarA and 1
        // is BarB.
        engine().scenes().AddScene("Menu", [this](Scene& scene) {
            for (const char* name : {"BarA", "BarB"}) {
                GameObject& object = scene.CreateRoot(name);
                CashBar& bar = object.AddComponent<CashBar>();
                bar.amountTxt = &GameObject::Create("Amount", object.transform()).AddComponent<Text>();
                bars_.emplace_back(bar);
            }
        });
        ASSERT_TRUE(engine().Launch());
    }
    std::string Shown(int bar) const { return bars_[static_cast<std::size_t>(bar)]->amountTxt->text(); }
    GameObject& Object(int bar) const { return bars_[static_cast<std::size_t>(bar)]->gameObject(); }

    std::vector<Ref<CashBar>> bars_;
};

TEST_F(CashBarTest, ShowsTheStoredBalanceFromItsFirstFrame) {
    // Stored after the launch but before any frame, so the bars must read the balance in their
    // first frame, not when they are created.
    PlayerPrefs::SetInt("CashAmount", 4321);
    EXPECT_EQ(Shown(0), "");
    Frames(1);
    EXPECT_EQ(Shown(0), "4321");
    EXPECT_EQ(Shown(1), "4321");
}

TEST_F(CashBarTest, EveryEnabledBarFollowsEachChangeAtOnceAndADisabledOneKeepsItsOldBalance) {
    Frames(1);
    CashSystem::DuductCash(300); // a purchase of 300 out of the first 1000
    EXPECT_EQ(Shown(0), "700");
    EXPECT_EQ(Shown(1), "700");

    Object(1).SetActive(false);
    CashSystem::AddCash(50);
    EXPECT_EQ(Shown(0), "750");
    EXPECT_EQ(Shown(1), "700");

    Object(1).SetActive(true);
    EXPECT_EQ(Shown(1), "700") << "enabling doesn't refresh the label";
    // 750 less 1000 is shown as "-250": the balance isn't held at zero.
    CashSystem::AddCash(-1000);
    EXPECT_EQ(Shown(0), "-250");
    EXPECT_EQ(Shown(1), "-250");
}

TEST_F(CashBarTest, ABarIsSubscribedExactlyWhileItIsEnabled) {
    EXPECT_EQ(CashSystem::UpdateAmount.size(), 2u);
    bars_[0]->SetEnabled(false);
    EXPECT_EQ(CashSystem::UpdateAmount.size(), 1u);
    // Before :: the compiler ignores functions, so the first Object is the engine's type and the
    // second is the fixture's helper.
    Object::Destroy(Object(1));
    Frames(1);
    EXPECT_EQ(CashSystem::UpdateAmount.size(), 0u) << "a destroyed bar is never called again";
    CashSystem::AddCash(1);
    // This bar was disabled before any frame ran, so it never got its first text, and the change
    // above must not reach it.
    EXPECT_EQ(Shown(0), "");
}

} // namespace
