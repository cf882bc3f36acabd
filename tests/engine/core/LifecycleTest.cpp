/*
 * Takes objects and components through creation, activation, frames, reparenting, scene loads and
 * destruction, and checks which hooks ran and in what order. Each Probe appends its label and the
 * hook's name to g_calls, which the fixture empties before a test and which tests empty again to
 * look at one step alone. Frames run at 60 Hz while fixed steps are 0.02 s long, so not every
 * frame holds a fixed step. Tests that compare the calls of ordinary frames therefore filter
 * FixedUpdate out with Without.
 */
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

class Probe : public Component {
public:
    // The label comes in through the constructor because Awake and OnEnable may run inside
    // AddComponent. A label set afterwards would be missing from those two entries.
    explicit Probe(std::string name) : label(std::move(name)) {}
    std::string label;

protected:
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(label + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
    Probe& AddProbe(GameObject& object, std::string label) {
        return object.AddComponent<Probe>(std::move(label));
    }
    // Keeps only the calls of one frame phase family, to compare orders readably.
    static std::vector<std::string> Without(const std::string& hook) {
        std::vector<std::string> out;
        for (const std::string& call : g_calls) {
            // Matches anywhere in the entry, label included: "Fixed" drops "a.FixedUpdate", but
            // would also drop every call of a probe whose own label held that text.
            if (call.find(hook) == std::string::npos) {
                out.push_back(call);
            }
        }
        return out;
    }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AComponentOnAnActiveObjectAwakesAndEnablesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject& object = GameObject::Create("A");
    AddProbe(object, "a");
    // Both hooks have run by the time AddComponent returns, without a frame. Start has not: it
    // waits for the first frame.
    EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Without("Fixed"), (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, AnInactiveObjectRunsNothingUntilItIsActivated) {
    GameObject& object = GameObject::Create("A");
    // Must come before the probe is added, because on an active object Awake and OnEnable would
    // already have run.
    object.SetActive(false);
    AddProbe(object, "a");
    Frames(3);
    EXPECT_TRUE(g_calls.empty());
    object.SetActive(true);
    Frames(1);
    EXPECT_EQ(Without("Fixed"), (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ADisabledComponentAwakesButNeverStartsUntilEnabled) {
    GameObject& object = GameObject::Create("A");
    // The object is inactive while the probe is added and disabled. On an active one, OnEnable
    // would run inside AddComponent, before SetEnabled(false) could prevent it.
    object.SetActive(false);
    Probe& probe = AddProbe(object, "a");
    probe.SetEnabled(false);
    object.SetActive(true);
    Frames(2);
    // The list is compared unfiltered, so this also shows that a disabled component gets no
    // FixedUpdate.
    EXPECT_EQ(g_calls, (Calls{"a.Awake"}));
    probe.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Without("Fixed"), (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivatingAParentEnablesTheSubtreeInHierarchyOrderAndSkipsInactiveChildren) {
    GameObject& root = GameObject::Create("Root");
    root.SetActive(false);
    AddProbe(root, "root");
    GameObject& first = GameObject::Create("First", root.transform());
    AddProbe(first, "first");
    GameObject& off = GameObject::Create("Off", root.transform());
    off.SetActive(false);
    AddProbe(off, "off");
    GameObject& grandchild = GameObject::Create("Grandchild", first.transform());
    AddProbe(grandchild, "grandchild");

    root.SetActive(true);
    // A parent comes before its child, and each component gets both its hooks before the next one
    // gets any. Off stays out because its own flag is still false, although its parent is now
    // active.
    EXPECT_EQ(g_calls, (Calls{"root.Awake", "root.OnEnable", "first.Awake", "first.OnEnable",
                              "grandchild.Awake", "grandchild.OnEnable"}));
    EXPECT_FALSE(off.activeInHierarchy());
    g_calls.clear();
    root.SetActive(false);
    // Disabling goes from the parent down as well, not in reverse.
    EXPECT_EQ(g_calls, (Calls{"root.OnDisable", "first.OnDisable", "grandchild.OnDisable"}));
}

TEST_F(LifecycleTest, FixedUpdateRunsInScaledFixedStepsAndNotAtTimeScaleZero) {
    GameObject& object = GameObject::Create("A");
    AddProbe(object, "a");
    auto fixedCount = [] { return std::count(g_calls.begin(), g_calls.end(), std::string("a.FixedUpdate")); };
    Frames(60); // one second at 60 Hz: 50 steps of 0.02 s
    EXPECT_EQ(fixedCount(), 50);
    g_calls.clear();
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(fixedCount(), 0);
    Time::SetTimeScale(0.25f);
    // Each frame adds 1/60 * 0.25 s of scaled time, so 240 frames make 1 s, which is 50 steps of
    // 0.02 s.
    Frames(240); // four real seconds = one scaled second
    // One step of tolerance, as rounding in the summed frame times can put the last step just
    // before or just after the end.
    EXPECT_NEAR(fixedCount(), 50, 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameWhileRefsReadNoneAtOnce) {
    GameObject& object = GameObject::Create("A");
    Probe& probe = AddProbe(object, "a");
    Frames(1);
    g_calls.clear();
    Ref<Probe> ref(probe);
    Ref<GameObject> objectRef(object);
    Object::Destroy(object);
    // Only the object was passed to Destroy, yet the Ref to its component reads as none too.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(g_calls.empty()) << "teardown waits for the end of the frame";
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    Frames(1);
    // Unfiltered: a destroyed object gets neither FixedUpdate nor Update in its last frame, only
    // the two teardown hooks.
    EXPECT_EQ(g_calls, (Calls{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(engine().scenes().activeScene().RootObjects().size(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObjectAndTheOtherComponents) {
    GameObject& object = GameObject::Create("A");
    Probe& doomed = AddProbe(object, "doomed");
    AddProbe(object, "kept");
    Frames(1);
    g_calls.clear();
    Object::Destroy(doomed);
    Frames(1);
    // The other component goes through its whole frame first, and the teardown of the destroyed
    // one follows its LateUpdate. There is no doomed.Update, so being marked is enough to stop
    // updates.
    EXPECT_EQ(Without("Fixed"),
              (Calls{"kept.Update", "kept.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy"}));
    EXPECT_NE(object.GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, ANeverActivatedObjectIsDestroyedWithoutHooks) {
    GameObject& object = GameObject::Create("A");
    object.SetActive(false);
    AddProbe(object, "a");
    Object::Destroy(object);
    Frames(1);
    // OnDisable and OnDestroy answer an earlier OnEnable and Awake. This probe never had those, so
    // it gets no teardown hooks either.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, TimedDestroyWaitsForScaledSeconds) {
    GameObject& object = GameObject::Create("A");
    Ref<GameObject> ref(object);
    Object::Destroy(object, 1.0);
    // 59 frames are about 0.983 s, just short of the delay. The 60th completes the second.
    Frames(59);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindObjectOfTypeReturnsTheFirstComponentOnAnActiveObject) {
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetActive(false);
    AddProbe(hidden, "hidden");
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", parent.transform());
    Probe& wanted = AddProbe(child, "wanted");
    GameObject& later = GameObject::Create("Later");
    AddProbe(later, "later");
    // The search passes over the inactive object, although it was created first, and goes down
    // into children: "wanted" sits below Parent, which was created before Later.
    EXPECT_EQ(FindObjectOfType<Probe>(), &wanted);
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 2u);
    EXPECT_EQ(GameObject::Find("Child"), &child);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPositionAndFollowsTheNewParentsActivation) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.SetActive(false);
    GameObject& object = GameObject::Create("Object");
    object.transform().SetLocalPosition({3, 0, 4});
    AddProbe(object, "o");
    g_calls.clear();
    object.transform().SetParent(&parent.transform());
    EXPECT_EQ(object.transform().position(), glm::vec3(3, 0, 4));
    // The local position is the world position minus the parent's: 3 - 10 = -7. These small whole
    // numbers are exact in a float, so plain equality is enough.
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(-7, 0, 4));
    EXPECT_FALSE(object.activeInHierarchy());
    // Coming under an inactive parent disables the component just as deactivating its own object
    // would. It is not destroyed, so no OnDestroy follows.
    EXPECT_EQ(g_calls, (Calls{"o.OnDisable"}));
}

TEST_F(LifecycleTest, DontDestroyOnLoadKeepsARootObjectAcrossSceneLoads) {
    engine().scenes().AddScene("One", [](Scene&) {});
    engine().scenes().AddScene("Two", [](Scene&) {});
    ASSERT_TRUE(engine().Launch());
    GameObject& kept = GameObject::Create("Kept");
    AddProbe(kept, "kept");
    Object::DontDestroyOnLoad(kept);
    GameObject& lost = GameObject::Create("Lost");
    // Taken before the load, because the plain reference to the lost object cannot be used to ask
    // whether it still exists.
    Ref<GameObject> lostRef(lost), keptRef(kept);
    ASSERT_NE(SceneManager::LoadSceneAsync("Two"), nullptr);
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(lostRef);
    EXPECT_EQ(FindObjectOfType<Probe>(), keptRef->GetComponent<Probe>());
}

} // namespace
