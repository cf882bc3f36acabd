/*
 * Checks which components the engine ticks, in what order, and how TickList tells an overridden
 * hook from the empty default. The small components below append "label.Hook" to one global log
 * whenever a hook runs; a test creates some, advances frames and compares the whole log, so a
 * wrong order shows as well as a missing or extra call. The log is emptied before each test, and
 * again inside a test where only the last frame matters. The last two tests ask
 * TickList::Overrides directly, without running a frame.
 */
#include "engine/core/TickList.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

class Updater : public Component {
public:
    explicit Updater(std::string name) : label(std::move(name)) {}
    std::string label;

protected:
    void Update() override { g_calls.push_back(label + ".Update"); }
};

class LateUpdater : public Component {
public:
    explicit LateUpdater(std::string name) : label(std::move(name)) {}
    std::string label;

protected:
    void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
};

// Its Update comes from the parent class, its LateUpdate is its own.
class BothUpdater : public Updater {
public:
    using Updater::Updater;

protected:
    void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
};

// Overrides no hook; it is there to show that such a component is still counted as ticking and
// adds nothing to the log.
class Silent : public Component {};

// Declared every way a hook can be: in a final class and kept private, or made public.
class SealedLateUpdater final : public Component {
private:
    // Private and in a final class, so the override can't be named from outside; detection has to
    // work without access to it.
    void LateUpdate() override {}
};

class OpenUpdater : public Component {
public:
    void Update() override {}
};

using Calls = std::vector<std::string>;

class TickListTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(TickListTest, EachHookRunsInTheOrderTheComponentsBeganTickingWhateverTheyOverride) {
    GameObject::Create("A").AddComponent<Updater>("a");
    GameObject::Create("B").AddComponent<LateUpdater>("b");
    GameObject::Create("Quiet").AddComponent<Silent>();
    GameObject::Create("C").AddComponent<BothUpdater>("c");
    GameObject::Create("D").AddComponent<Updater>("d");
    Frames(1);
    // The Update pass goes through all components before the LateUpdate pass starts, which is why
    // c appears once in each group. Within a group the order is that of creation.
    EXPECT_EQ(g_calls, (Calls{"a.Update", "c.Update", "d.Update", "b.LateUpdate", "c.LateUpdate"}));
    EXPECT_EQ(engine().tickingCount(), 5U) << "the one that overrides no hook ticks too";
}

TEST_F(TickListTest, AComponentEnabledAgainTicksAfterTheOthersInEveryHook) {
    Updater& a = GameObject::Create("A").AddComponent<Updater>("a");
    BothUpdater& b = GameObject::Create("B").AddComponent<BothUpdater>("b");
    GameObject::Create("C").AddComponent<BothUpdater>("c");
    Frames(1);
    b.SetEnabled(false);
    a.SetEnabled(false);
    // b is enabled before a, the reverse of their creation order, so the result shows that the
    // moment of enabling decides the place: c never stopped and stays first, then b, then a.
    b.SetEnabled(true);
    a.SetEnabled(true);
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"c.Update", "b.Update", "a.Update", "c.LateUpdate", "b.LateUpdate"}));
}

TEST_F(TickListTest, AComponentDisabledByAnEarlierOneInTheSamePassIsSkipped) {
    GameObject::Create("A").AddComponent<Updater>("a");
    LateUpdater& b = GameObject::Create("B").AddComponent<LateUpdater>("b");
    class Disabler : public Component {
    public:
        // Has to be set before the first frame, since Update uses it unchecked.
        LateUpdater* target = nullptr;

    protected:
        void Update() override {
            g_calls.push_back("disabler.Update");
            // Flips the target on every frame. Frame one disables b before the LateUpdate pass
            // reaches it, so b is skipped; frame two enables it during Update, and it already runs
            // in that same frame's LateUpdate.
            target->SetEnabled(!target->enabled());
        }
    };
    Disabler& disabler = GameObject::Create("Disabler").AddComponent<Disabler>();
    disabler.target = &b;
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"a.Update", "disabler.Update"}));
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"a.Update", "disabler.Update", "b.LateUpdate"}));
}

TEST_F(TickListTest, TellsAnOverrideFromTheEmptyDefault) {
    const Updater& updater = GameObject::Create("U").AddComponent<Updater>("u");
    const BothUpdater& both = GameObject::Create("B").AddComponent<BothUpdater>("b");
    EXPECT_TRUE(TickList::Overrides(updater, TickHook::Update));
    EXPECT_FALSE(TickList::Overrides(updater, TickHook::LateUpdate));
    EXPECT_FALSE(TickList::Overrides(updater, TickHook::FixedUpdate));
    // BothUpdater only inherits its Update from Updater, and that counts as an override just as
    // its own LateUpdate does.
    EXPECT_TRUE(TickList::Overrides(both, TickHook::Update));
    EXPECT_TRUE(TickList::Overrides(both, TickHook::LateUpdate));
}

TEST_F(TickListTest, TellsOverridesWhateverTheirAccessAndWhoeverMadeTheComponent) {
    const auto& sealed = GameObject::Create("S").AddComponent<SealedLateUpdater>();
    EXPECT_TRUE(TickList::Overrides(sealed, TickHook::LateUpdate));
    EXPECT_FALSE(TickList::Overrides(sealed, TickHook::Update));

    TypeRegistry registry; // as a scene file's component is made
    registry.Add<OpenUpdater>("OpenUpdater", "");
    // Owned by the test and attached to no object: what is known about its overrides comes from
    // being made by the registry's factory.
    const std::unique_ptr<Component> made = registry.Find("OpenUpdater")->factory();
    EXPECT_TRUE(TickList::Overrides(*made, TickHook::Update));
    EXPECT_FALSE(TickList::Overrides(*made, TickHook::LateUpdate));
    EXPECT_FALSE(TickList::Overrides(*made, TickHook::FixedUpdate));

    // Built directly, not through AddComponent or the factory, so its overrides are not known. The
    // answer is then true even for LateUpdate, which it lacks: calling an empty hook costs little,
    // while skipping a real one would lose calls.
    const std::unique_ptr<Component> plain = std::make_unique<OpenUpdater>();
    EXPECT_TRUE(TickList::Overrides(*plain, TickHook::LateUpdate)) << "made elsewhere: every hook is called";
}

} // namespace
