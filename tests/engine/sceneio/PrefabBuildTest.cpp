/*
 * Writes prefab files, opens scenes that place them, and inspects the live objects that result.
 * The cases lean on the fixture from SceneFileTest.h: WritePrefab comes first, Open then loads a
 * scene text that names those prefabs, and GameObject::Find, Find and Child pick out the objects
 * to look at. References are compared by pointer, so one that landed in a sibling instance fails
 * even though both objects look alike. The last two cases load again after a prefab file has
 * changed, to pin down what is read anew and what survives a failed load.
 */
#include "engine/core/Transform.h"
#include "tests/engine/sceneio/SceneFileTest.h"

namespace {

class PrefabBuildTest : public SceneFileTest {};

// A null parent gives null instead of a crash, so calls can be chained: if "Pair" is missing,
// Child(Child(row2, "Pair"), "TallPost") ends in nullptr and a single ASSERT_NE covers both steps.
GameObject* Child(GameObject* parent, const char* name) {
    Transform* found = parent ? parent->transform().Find(name) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

// A post whose switch lights its own light; the light points back at the post's root.
constexpr const char* kPost = R"({"prefab": "stunt/Post", "root": {
    "id": "self", "name": "Post", "tag": "Post",
    "components": [{"type": "SceneTestSwitch", "fields": {"onPress": [
        {"target": {"ref": "light", "component": "SceneTestLamp"}, "operation": "TurnOn"}]}}],
    "children": [{"id": "light", "name": "Light", "components": [{"type": "SceneTestLamp", "fields": {
        "target": {"ref": "self"}}}]}]}})";

// The first two instances refer to each other: p1's added lamp names p2/light, which is written
// later, and p2's Sign names p1/light. No build order could satisfy both, so ids can only be
// resolved once the objects of both instances are known. The third instance has no id of its own,
// yet its inner "self" and "light" must not clash with those of the other two.
TEST_F(PrefabBuildTest, EachInstanceGetsItsOverridesAddedComponentsAndOwnInnerIds) {
    WritePrefab("stunt/Post", kPost);
    Open(R"({"objects": [
        {"prefab": "stunt/Post", "id": "p1", "overrides": {"name": "Post1", "transform": {"position": [5, 0, 0]},
            "components": {"SceneTestSwitch": {"presses": 3}},
            "addComponents": [{"type": "SceneTestLamp", "fields": {"brightness": 4, "target": {"ref": "p2/light"}}}]}},
        {"prefab": "stunt/Post", "id": "p2", "overrides": {"name": "Post2",
            "children": [{"name": "Sign", "components": [{"type": "SceneTestSwitch", "fields": {"lamp": {"ref": "p1/light"}}}]}]}},
        {"prefab": "stunt/Post", "overrides": {"name": "Post3"}},
        {"name": "Remote", "components": [{"type": "SceneTestSwitch", "fields": {"onPress": [
            {"target": {"ref": "p1/light", "component": "SceneTestLamp"}, "operation": "SetBrightness", "argument": 0.5}]}}]}
      ]})");
    // The name overrides are what make these lookups unambiguous, since the prefab calls each root
    // "Post".
    GameObject* post1 = GameObject::Find("Post1");
    GameObject* post2 = GameObject::Find("Post2");
    ASSERT_TRUE(post1 && post2 && GameObject::Find("Post3"));
    // The tag has no override, so it must come through from the prefab unchanged.
    EXPECT_EQ(post1->tag(), "Post");
    EXPECT_FLOAT_EQ(post1->transform().localPosition().x, 5.0f);
    EXPECT_EQ(post1->GetComponent<SceneTestSwitch>()->presses, 3);
    EXPECT_EQ(post2->GetComponent<SceneTestSwitch>()->presses, 0) << "overrides stay with their instance";

    SceneTestLamp* added = post1->GetComponent<SceneTestLamp>();
    ASSERT_NE(added, nullptr) << "addComponents appends to the root";
    EXPECT_EQ(post1->components().size(), 3u) << "Transform, the prefab's switch, the added lamp";
    EXPECT_EQ(post2->GetComponent<SceneTestLamp>(), nullptr) << "added to one instance only";
    EXPECT_FLOAT_EQ(added->brightness, 4.0f);
    // Both lights keep the prefab's name "Light", so they can only be told apart by searching
    // below their own post.
    GameObject* light1 = Child(post1, "Light");
    GameObject* light2 = Child(post2, "Light");
    ASSERT_TRUE(light1 && light2);
    EXPECT_EQ(added->target.Get(), light2) << "an added component reads ids where the instance is written";

    EXPECT_EQ(light1->GetComponent<SceneTestLamp>()->target.Get(), post1) << "'self' is this instance's root";
    EXPECT_EQ(light2->GetComponent<SceneTestLamp>()->target.Get(), post2);
    // Only post2 is pressed. Had the "light" in onPress been bound once for the prefab rather than
    // per instance, the wrong lamp, or both, would light up.
    post2->GetComponent<SceneTestSwitch>()->Press();
    EXPECT_TRUE(light2->GetComponent<SceneTestLamp>()->lit);
    EXPECT_FALSE(light1->GetComponent<SceneTestLamp>()->lit) << "each instance's event targets its own light";

    // Sign's reference gives an object id without a component name; the field wants a
    // SceneTestLamp, so it receives the one on that object.
    EXPECT_EQ(Child(post2, "Sign")->GetComponent<SceneTestSwitch>()->lamp.Get(),
              light1->GetComponent<SceneTestLamp>());
    Find<SceneTestSwitch>("Remote")->Press();
    EXPECT_FLOAT_EQ(light1->GetComponent<SceneTestLamp>()->brightness, 0.5f)
        << "an event from outside reaches into an instance by its id path";
}

// The path r2/left/b/light/bulb takes one step per id: the Row instance, the Pair inside it, the
// TallPost, the Light inside its Post, and the Light's root. TallPost's root is itself an instance
// of parts/Post but carries no id, so it adds no step.
TEST_F(PrefabBuildTest, NestedPrefabsVariantsAndPrefabTemplatesScopeIdsAndLookOutwards) {
    // The light looks for "mast" and "panel": neither is in its own instance, so the first is found
    // in the post around it and the second in the scene.
    WritePrefab("parts/Light", R"({"root": {"id": "bulb", "name": "Light", "components": [
        {"type": "SceneTestLamp", "fields": {"target": {"ref": "mast"},
                                             "partnerSwitch": {"ref": "panel", "component": "SceneTestSwitch"}}}]}})");
    WritePrefab("parts/Post", R"({"prefab": "parts/Post", "root": {"name": "Post", "children": [
        {"id": "mast", "name": "Mast"}, {"prefab": "parts/Light", "id": "light"}]}})");
    WritePrefab("parts/TallPost", R"({"root": {"prefab": "parts/Post",
        "overrides": {"name": "TallPost", "transform": {"scale": [1, 3, 1]}}}})");
    WritePrefab("parts/Row", R"({"templates": {"Pair": {"name": "Pair", "children": [
            {"prefab": "parts/Post", "id": "a"}, {"prefab": "parts/TallPost", "id": "b"}]}},
        "root": {"name": "Row", "children": [{"template": "Pair", "id": "left"}]}})");
    // The scene has its own template called Pair, which must neither replace the Pair inside
    // parts/Row nor be replaced by it.
    Open(R"({"templates": {"Pair": {"name": "ScenePair"}},
      "objects": [
        {"id": "panel", "name": "Panel", "components": [{"type": "SceneTestSwitch"}]},
        {"prefab": "parts/Row", "id": "r1", "overrides": {"name": "Row1"}},
        {"prefab": "parts/Row", "id": "r2", "overrides": {"name": "Row2"}},
        {"template": "Pair"},
        {"name": "Remote", "components": [{"type": "SceneTestSwitch", "fields": {"lamp": {"ref": "r2/left/b/light/bulb"}}}]}
      ]})");
    GameObject* row2 = GameObject::Find("Row2");
    ASSERT_TRUE(row2 && GameObject::Find("Row1"));
    EXPECT_NE(GameObject::Find("ScenePair"), nullptr) << "templates belong to their own file";
    GameObject* tall = Child(Child(row2, "Pair"), "TallPost");
    ASSERT_NE(tall, nullptr);
    EXPECT_FLOAT_EQ(tall->transform().localScale().y, 3.0f);
    SceneTestLamp* lamp = Child(tall, "Light")->GetComponent<SceneTestLamp>();
    EXPECT_EQ(Find<SceneTestSwitch>("Remote")->lamp.Get(), lamp)
        << "a full id path reaches through every level";
    // Each Post in each Row has a "mast", so finding just any mast is not enough; the nearest
    // enclosing scope has to win.
    EXPECT_EQ(lamp->target.Get(), Child(tall, "Mast")) << "outwards: the enclosing post's own mast";
    EXPECT_EQ(lamp->partnerSwitch.Get(), Find<SceneTestSwitch>("Panel")) << "outwards to the scene's ids";
    // The plain Post beside the TallPost gets the same check, which shows that the two lights in
    // one Pair do not share a mast.
    GameObject* otherMast = Child(Child(Child(row2, "Pair"), "Post"), "Mast");
    ASSERT_NE(otherMast, nullptr);
    EXPECT_EQ(Child(Child(Child(row2, "Pair"), "Post"), "Light")->GetComponent<SceneTestLamp>()->target.Get(),
              otherMast);
}

TEST_F(PrefabBuildTest, AnEditedPrefabIsPickedUpAtTheNextLoad) {
    // The text stops right before the number, and the tail closes what is open: fields, component,
    // the components array, root and document.
    const auto lamp = [](int brightness) {
        return R"({"root": {"name": "Lamp", "components": [{"type": "SceneTestLamp", "fields": {"brightness": )" +
               std::to_string(brightness) + "}}]}}";
    };
    WritePrefab("Lamp", lamp(1));
    Open(R"({"objects": [{"prefab": "Lamp"}, {"prefab": "Lamp", "overrides": {"name": "Second"}}]})");
    EXPECT_FLOAT_EQ(Find<SceneTestLamp>("Lamp")->brightness, 1.0f);
    WritePrefab("Lamp", lamp(2));
    // The scene text is the same as before and only the prefab file differs, so a brightness of 2
    // can only come from reading that file again.
    ASSERT_TRUE(engine().scenes().LoadSceneNow("Test")) << LastLog();
    EXPECT_FLOAT_EQ(Find<SceneTestLamp>("Lamp")->brightness, 2.0f);
}

TEST_F(PrefabBuildTest, ABrokenPrefabKeepsTheCurrentScene) {
    WritePrefab("Lamp", R"({"root": {"name": "Lamp", "components": [{"type": "SceneTestLamp"}]}})");
    Open(R"({"objects": [{"prefab": "Lamp"}]})");
    // "Other" stands before the prefab, so a loader that created objects while still reading would
    // already have made it when the prefab fails.
    AddScene("Next", R"({"objects": [{"name": "Other"}, {"prefab": "Lamp"}]})");
    // The same text with the last closing brace missing, which leaves the document unfinished.
    WritePrefab("Lamp", R"({"root": {"name": "Lamp", "components": [{"type": "SceneTestLamp"}]})");
    EXPECT_FALSE(engine().scenes().LoadSceneNow("Next"));
    EXPECT_NE(LastLog().find("Lamp.json"), std::string::npos) << LastLog();
    // After the failed load the old scene must still be active with its lamp in place, and nothing
    // of "Next" may have been created.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Test");
    EXPECT_NE(Find<SceneTestLamp>("Lamp"), nullptr);
    EXPECT_EQ(GameObject::Find("Other"), nullptr);
}

} // namespace
