/*
 * Opens scenes written as JSON text and checks the objects, components, references and event
 * bindings built from them. Each case calls Open, looks its objects up by name, and then compares
 * values or presses a switch to see which lamp reacts. The template cases place one template
 * several times, because mistakes in scoping ids only show when two instances could be mixed up.
 * Cases about waking read SceneTestLamp::awakeCount, which is shared by all lamps and so has to be
 * zero when a test starts.
 */
#include "engine/core/Transform.h"
#include "tests/engine/sceneio/SceneFileTest.h"

#include <glm/geometric.hpp>

namespace {

class SceneBuildTest : public SceneFileTest {};

// Returns null for a null parent or an unknown name, so nested calls pass a miss on to the
// outermost result. It goes through the parent's transform, which keeps equally named children of
// different instances apart.
GameObject* Child(GameObject* parent, const char* name) {
    Transform* found = parent ? parent->transform().Find(name) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

TEST_F(SceneBuildTest, ObjectMembersSetNameTagActivityAndTheLocalTransform) {
    Open(R"({"scene": "Test", "objects": [
        {"name": "Base", "tag": "Ground", "transform": {"position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "children": [{"name": "Arm", "transform": {"position": [1, 0, 0]}}, {"name": "Hidden", "active": false}]},
        {}]})");
    GameObject* base = GameObject::Find("Base");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->tag(), "Ground");
    GameObject* arm = Child(base, "Arm");
    ASSERT_NE(arm, nullptr);
    // Traced through: the local offset (1, 0, 0) is scaled by 2 to (2, 0, 0), a quarter turn about
    // Y takes it to (0, 0, -2), and the base position gives (10, 0, -2). The tolerance is there
    // because a rotation by 90 degrees is not exact in floating point.
    EXPECT_NEAR(glm::distance(arm->transform().position(), glm::vec3(10, 0, -2)), 0.0f, 1e-4f)
        << "local to the parent: turned a quarter about Y and scaled by 2";
    // Searched below Base because GameObject::Find does not return inactive objects, as the Bulb
    // in the events test shows.
    GameObject* hidden = Child(base, "Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    // The empty object has no name to search for, so it is taken by position. Arm and Hidden are
    // children and do not count as roots, which puts it at index 1. It shows the defaults for
    // members left out.
    const GameObject& unnamed = *SceneManager::GetActiveScene().RootObjects()[1];
    EXPECT_EQ(unnamed.Name(), "GameObject");
    EXPECT_EQ(unnamed.tag(), "Untagged");
    EXPECT_TRUE(unnamed.activeInHierarchy());
}

// Lamp and Post refer to each other, so neither could be completed first: references have to be
// filled in after both objects and their components exist. Post carries a lamp as well as a
// switch, and the "component" member says which one is meant.
TEST_F(SceneBuildTest, ReferencesNameObjectsAndComponentsIncludingLaterOnes) {
    Open(R"({"objects": [
        {"id": "lamp", "name": "Lamp", "components": [{"type": "SceneTestLamp", "fields": {
            "target": {"ref": "post"}, "partnerSwitch": {"ref": "post", "component": "SceneTestSwitch"}}}]},
        {"id": "post", "name": "Post", "components": [{"type": "SceneTestLamp"}, {"type": "SceneTestSwitch", "fields": {
            "lamp": {"ref": "lamp"}}}],
         "children": [{"name": "Bulb", "components": [{"type": "SceneTestSwitch", "fields": {
            "lamp": {"ref": "post", "component": "SceneTestLamp"}}}]}]}]})");
    SceneTestLamp* lamp = Find<SceneTestLamp>("Lamp");
    SceneTestSwitch* postSwitch = Find<SceneTestSwitch>("Post");
    SceneTestSwitch* bulbSwitch = Find<SceneTestSwitch>("Bulb");
    ASSERT_TRUE(lamp && postSwitch && bulbSwitch);
    EXPECT_EQ(lamp->target.Get(), GameObject::Find("Post")) << "a forward reference to an object";
    EXPECT_EQ(lamp->partnerSwitch.Get(), postSwitch) << "a forward reference to a component";
    EXPECT_EQ(postSwitch->lamp.Get(), lamp) << "an object id where a component is wanted gives its component";
    // Bulb's reference leads to the lamp on its parent Post, not to the object called Lamp.
    EXPECT_EQ(bulbSwitch->lamp.Get(), Find<SceneTestLamp>("Post"));
}

// The lamp records what it sees in Awake, so looking at the fields afterwards would not be enough.
// Its target is written after it in the file, which means that waking has to wait until the later
// objects exist and references are resolved.
TEST_F(SceneBuildTest, FieldsAndReferencesAreInPlaceBeforeTheFirstAwake) {
    Open(R"({"objects": [
        {"name": "Lamp", "components": [{"type": "SceneTestLamp", "fields": {"brightness": 0.75, "target": {"ref": "later"}}}]},
        {"id": "later", "name": "Later"}]})");
    SceneTestLamp* lamp = Find<SceneTestLamp>("Lamp");
    ASSERT_NE(lamp, nullptr);
    // The scene has one lamp, so 1 means that it woke exactly once.
    EXPECT_EQ(SceneTestLamp::awakeCount, 1);
    EXPECT_FLOAT_EQ(lamp->brightnessAtAwake, 0.75f);
    EXPECT_TRUE(lamp->hadTargetAtAwake);
}

TEST_F(SceneBuildTest, EventsBoundInTheFileCallTheirTargetsOperations) {
    Open(R"({"objects": [
        {"id": "lamp", "name": "Lamp", "components": [{"type": "SceneTestLamp"}]},
        {"id": "bulb", "name": "Bulb"},
        {"name": "Switch", "components": [{"type": "SceneTestSwitch", "fields": {"onPress": [
            {"target": {"ref": "lamp", "component": "SceneTestLamp"}, "operation": "TurnOn"},
            {"target": {"ref": "lamp", "component": "SceneTestLamp"}, "operation": "SetBrightness", "argument": 0.5},
            {"target": {"ref": "bulb"}, "operation": "SetActive", "argument": false}]}}]}]})");
    // Both pointers are fetched before the press, and the checks after it go through the same
    // objects.
    SceneTestSwitch* button = Find<SceneTestSwitch>("Switch");
    SceneTestLamp* lamp = Find<SceneTestLamp>("Lamp");
    ASSERT_TRUE(button && lamp);
    button->Press();
    // The three bindings cover an operation without an argument, one with a number and one with a
    // truth value. The last targets the object itself, since its reference names no component.
    EXPECT_TRUE(lamp->lit);
    EXPECT_FLOAT_EQ(lamp->brightness, 0.5f);
    EXPECT_EQ(GameObject::Find("Bulb"), nullptr) << "deactivated by the third binding";
}

// The override key SceneTestLamp#2 counts from 1 among components of that type on the template's
// root. There the lamps start at 1 and 2, so p1 must end with 1 and 7. p2 overrides neither lamps
// nor presses and keeps the template's values.
TEST_F(SceneBuildTest, EachTemplateInstanceGetsItsOverridesAndItsOwnInnerIds) {
    Open(R"({
      "templates": {
        "Post": {"id": "self", "name": "Post", "tag": "Post",
                 "components": [{"type": "SceneTestSwitch", "fields": {"onPress": [
                     {"target": {"ref": "light", "component": "SceneTestLamp"}, "operation": "TurnOn"}]}},
                   {"type": "SceneTestLamp", "fields": {"brightness": 1}}, {"type": "SceneTestLamp", "fields": {"brightness": 2}}],
                 "children": [{"id": "light", "name": "Light", "components": [{"type": "SceneTestLamp", "fields": {
                     "target": {"ref": "self"}}}]}]}
      },
      "objects": [
        {"template": "Post", "id": "p1", "overrides": {"name": "Post1", "transform": {"position": [5, 0, 0]},
            "components": {"SceneTestLamp#2": {"brightness": 7}, "SceneTestSwitch": {"presses": 3}}}},
        {"template": "Post", "id": "p2", "overrides": {"name": "Post2", "active": true,
            "children": [{"name": "Sign", "components": [{"type": "SceneTestSwitch", "fields": {
                "lamp": {"ref": "p1/light"}}}]}]}},
        {"template": "Post", "overrides": {"name": "Post3"}}
      ]})");
    GameObject* post1 = GameObject::Find("Post1");
    GameObject* post2 = GameObject::Find("Post2");
    ASSERT_TRUE(post1 && post2 && GameObject::Find("Post3"));
    EXPECT_EQ(post1->tag(), "Post");
    EXPECT_FLOAT_EQ(post1->transform().localPosition().x, 5.0f);
    std::vector<SceneTestLamp*> lamps;
    post1->GetComponents(lamps);
    // Two and not three: the lamp on the child Light belongs to another object and is not
    // collected.
    ASSERT_EQ(lamps.size(), 2u);
    EXPECT_FLOAT_EQ(lamps[0]->brightness, 1.0f);
    EXPECT_FLOAT_EQ(lamps[1]->brightness, 7.0f) << "Type#2 overrides the second of that type";
    EXPECT_EQ(post1->GetComponent<SceneTestSwitch>()->presses, 3);
    EXPECT_EQ(post2->GetComponent<SceneTestSwitch>()->presses, 0) << "overrides stay with their instance";

    SceneTestLamp* light1 = Child(post1, "Light")->GetComponent<SceneTestLamp>();
    SceneTestLamp* light2 = Child(post2, "Light")->GetComponent<SceneTestLamp>();
    EXPECT_EQ(light1->target.Get(), post1) << "'self' inside the template is this instance's root";
    EXPECT_EQ(light2->target.Get(), post2);
    // Pressing one post and looking at both lights shows which instance the inner id "light" was
    // bound to.
    post2->GetComponent<SceneTestSwitch>()->Press();
    EXPECT_TRUE(light2->lit);
    EXPECT_FALSE(light1->lit) << "each instance's event targets its own light";
    // Sign is written in the scene as part of p2's overrides, so its p1/light is looked up among
    // the scene's ids and not inside the Post template.
    SceneTestSwitch* sign = Child(post2, "Sign")->GetComponent<SceneTestSwitch>();
    EXPECT_EQ(sign->lamp.Get(), light1) << "an added child reads ids where the instance is written";
}

// Each Row holds two posts, so the two Rows have four objects called Light. In r2/b/light, b is
// the TallPost, whose light comes from the Post template it is based on; that step in between has
// no id and does not appear in the path.
TEST_F(SceneBuildTest, NestedTemplatesScopeIdsAtEveryLevel) {
    Open(R"({
      "templates": {
        "Post": {"name": "Post", "components": [{"type": "SceneTestSwitch", "fields": {"onPress": [
                     {"target": {"ref": "light", "component": "SceneTestLamp"}, "operation": "TurnOn"}]}}],
                 "children": [{"id": "light", "name": "Light", "components": [{"type": "SceneTestLamp"}]}]},
        "TallPost": {"template": "Post", "overrides": {"name": "TallPost", "transform": {"scale": [1, 3, 1]}}},
        "Row": {"name": "Row", "children": [{"template": "Post", "id": "a", "overrides": {"name": "A"}},
                                             {"template": "TallPost", "id": "b"}]}
      },
      "objects": [
        {"template": "Row", "id": "r1", "overrides": {"name": "Row1"}},
        {"template": "Row", "id": "r2", "overrides": {"name": "Row2"}},
        {"name": "Remote", "components": [{"type": "SceneTestSwitch", "fields": {"lamp": {"ref": "r2/b/light"}}}]}
      ]})");
    GameObject* row1 = GameObject::Find("Row1");
    GameObject* row2 = GameObject::Find("Row2");
    ASSERT_TRUE(row1 && row2);
    GameObject* tall = Child(row2, "TallPost");
    ASSERT_NE(tall, nullptr);
    // The scale is set by TallPost's own overrides and has to survive two further levels of
    // instancing.
    EXPECT_FLOAT_EQ(tall->transform().localScale().y, 3.0f);
    SceneTestLamp* r2bLight = Child(tall, "Light")->GetComponent<SceneTestLamp>();
    EXPECT_EQ(Find<SceneTestSwitch>("Remote")->lamp.Get(), r2bLight)
        << "full scoped ids reach inside instances";

    // Only the switch of r1/a is pressed. The checks then cover the same post in the other Row and
    // the other post in the same Row, the two directions in which a binding could go astray.
    Child(row1, "A")->GetComponent<SceneTestSwitch>()->Press();
    EXPECT_TRUE(Child(Child(row1, "A"), "Light")->GetComponent<SceneTestLamp>()->lit);
    EXPECT_FALSE(Child(Child(row2, "A"), "Light")->GetComponent<SceneTestLamp>()->lit);
    EXPECT_FALSE(Child(Child(row1, "TallPost"), "Light")->GetComponent<SceneTestLamp>()->lit);
}

// The instance's id "lamp" names its root in the scene, so the added switch can refer to the very
// object it sits on. Two lamps are there to choose from, and the reference must give the first,
// which is the template's.
TEST_F(SceneBuildTest, ATemplateInstanceMayAddComponentsAfterTheTemplatesOwn) {
    Open(
        R"({"templates": {"Lamp": {"name": "Lamp", "components": [{"type": "SceneTestLamp", "fields": {"brightness": 1}}]}},
      "objects": [{"template": "Lamp", "id": "lamp", "overrides": {"addComponents": [
          {"type": "SceneTestSwitch", "fields": {"lamp": {"ref": "lamp"}}},
          {"type": "SceneTestLamp", "fields": {"brightness": 2}}]}}]})");
    GameObject* lamp = GameObject::Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    std::vector<SceneTestLamp*> lamps;
    lamp->GetComponents(lamps);
    ASSERT_EQ(lamps.size(), 2u);
    EXPECT_FLOAT_EQ(lamps[0]->brightness, 1.0f) << "the template's own component comes first";
    EXPECT_FLOAT_EQ(lamps[1]->brightness, 2.0f);
    EXPECT_EQ(lamp->GetComponent<SceneTestSwitch>()->lamp.Get(), lamps[0]);
}

// The object itself stays active, so it is the component's own flag that makes isActiveAndEnabled
// false. Awake still runs once, which means setup done there can be relied on even if the
// component is only enabled later.
TEST_F(SceneBuildTest, ADisabledComponentWakesButIsNotEnabled) {
    Open(
        R"({"objects": [{"name": "Lamp", "components": [{"type": "SceneTestLamp", "fields": {"enabled": false}}]}]})");
    SceneTestLamp* lamp = Find<SceneTestLamp>("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->enabled());
    EXPECT_FALSE(lamp->isActiveAndEnabled());
    EXPECT_EQ(SceneTestLamp::awakeCount, 1);
}

} // namespace
