// A Transform's change stamp moves on every write that changes its bits, whichever way the write
// comes (local setters, world setters, Euler angles, a new parent, the reflected fields scenes and
// scripts write through), and keeps still for a write of the very same values: physics reuses a
// collider's placement while the stamps of its chain keep still.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/RefResolver.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The field setter asks for a resolver, but the values written here are plain numbers. Any attempt
// to resolve a reference gets an empty result and an error text.
class NoReferences : public RefResolver {
public:
    RefResult Resolve(const Value&, const TypeInfo*, std::string& error) const override {
        error = "no references here";
        return {};
    }
};

// Writes `value` into the reflected field `name` of the Transform, as a scene or a script does.
void SetReflected(Transform& transform, const char* name, const Value& value) {
    // Built on the first call and kept for the later ones, so the core types are registered only
    // once.
    static const TypeRegistry registry = [] {
        TypeRegistry core;
        RegisterCoreTypes(core);
        return core;
    }();
    const TypeInfo* type = registry.Find("Transform");
    // A failed ASSERT returns from this helper only, and the test goes on. The write is then
    // missing, so the test's own stamp check fails as well.
    ASSERT_NE(type, nullptr);
    const FieldInfo* field = type->FindField(name);
    ASSERT_NE(field, nullptr);
    std::string error;
    ASSERT_TRUE(field->set(&transform, value, NoReferences{}, error)) << error;
}

// One way of changing a Transform. `write` is called twice by the test, so it must give the same
// values on both calls; `other` is a second Transform to use as a new parent.
struct Writer {
    std::string name;
    std::function<void(Transform& transform, Transform& other)> write;
};

class TransformChangeStampTest : public EngineTest, public ::testing::WithParamInterface<Writer> {
protected:
    // An object under a parent that stands away from the origin, so world and local values differ.
    void SetUp() override {
        EngineTest::SetUp();
        parent_ = &GameObject::Create("Parent");
        // Only a position is set on the parent, so the object's world position is the plain sum
        // (5, 0, 5) + (1, 2, 3) = (6, 2, 8).
        parent_->transform().SetLocalPosition({5, 0, 5});
        object_ = &GameObject::Create("Object", parent_->transform());
        object_->transform().SetLocalPosition({1, 2, 3});
        other_ = &GameObject::Create("Other");
    }
    GameObject* parent_ = nullptr;
    GameObject* object_ = nullptr;
    GameObject* other_ = nullptr;
};

TEST_P(TransformChangeStampTest, AWriteThatChangesAValueMovesTheStampAndTheSameWriteAgainDoesNot) {
    Transform& transform = object_->transform();
    transform.Watch();
    // Drops whatever is listed so far, so that Changed() below holds only what the writer itself
    // causes.
    Transform::ClearChanged();
    const std::uint64_t before = transform.changeStamp();
    GetParam().write(transform, other_->transform());
    const std::uint64_t after = transform.changeStamp();
    EXPECT_GT(after, before);
    // The newest stamp handed out belongs to this Transform, so the write did not stamp another
    // one after it.
    EXPECT_EQ(after, Transform::latestChangeStamp());
    EXPECT_EQ(parent_->transform().changeStamp() < after, true) << "the parent keeps its own stamp";
    // Comparing the whole list shows two things: the object is in it once, and neither the parent
    // nor `other` has been added.
    EXPECT_EQ(Transform::Changed(), std::vector<Transform*>{&transform}) << "a watched Transform is listed";
    GetParam().write(transform, other_->transform());
    // The world setters and the Euler setters derive the stored local values first, so the second
    // call must arrive at exactly the same bits for the stamp to keep still.
    EXPECT_EQ(transform.changeStamp(), after) << "the same values again change nothing";
    // The list still holds the entry from the first write, and the repeat has not added a second
    // one.
    EXPECT_EQ(Transform::Changed().size(), 1u);
}

// Every writer must differ from what SetUp leaves, or its first call would move nothing. SetParent
// with false leaves the local values as they were, so there the change of parent alone has to move
// the stamp.
INSTANTIATE_TEST_SUITE_P(
    Writers, TransformChangeStampTest,
    ::testing::Values(Writer{"SetLocalPosition",
                             [](Transform& t, Transform&) {
                                 t.SetLocalPosition({4, 0, 0});
                             }},
                      Writer{"SetLocalRotation",
                             [](Transform& t, Transform&) {
                                 // glm::angleAxis takes its angle in radians and expects an axis
                                 // of unit length, hence the conversion and the plain y axis.
                                 t.SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
                             }},
                      Writer{"SetLocalScale",
                             [](Transform& t, Transform&) {
                                 t.SetLocalScale({2, 1, 2});
                             }},
                      Writer{"SetPosition",
                             [](Transform& t, Transform&) {
                                 // A world position: under the parent at (5, 0, 5) it becomes the
                                 // local position (-13, 0, -5).
                                 t.SetPosition({-8, 0, 0});
                             }},
                      Writer{"SetRotation",
                             [](Transform& t, Transform&) {
                                 t.SetRotation(glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 1, 0)));
                             }},
                      Writer{"SetEulerAngles",
                             [](Transform& t, Transform&) {
                                 t.SetEulerAngles({0, 90, 0});
                             }},
                      Writer{"SetLocalEulerAngles",
                             [](Transform& t, Transform&) {
                                 t.SetLocalEulerAngles({0, 60, 0});
                             }},
                      Writer{"SetParentKeepingTheWorldPlace",
                             [](Transform& t, Transform& other) { t.SetParent(&other); }},
                      Writer{"SetParentKeepingTheLocals",
                             [](Transform& t, Transform& other) { t.SetParent(&other, false); }},
                      Writer{"SetParentToNone", [](Transform& t, Transform&) { t.SetParent(nullptr); }},
                      Writer{"ReflectedLocalPosition",
                             [](Transform& t, Transform&) {
                                 SetReflected(t, "localPosition", Value::array({7, 0, 7}));
                             }},
                      Writer{"ReflectedLocalScale",
                             [](Transform& t, Transform&) {
                                 SetReflected(t, "localScale", Value::array({3, 3, 3}));
                             }},
                      Writer{"ReflectedLocalEulerAngles",
                             [](Transform& t, Transform&) {
                                 SetReflected(t, "localEulerAngles", Value::array({0, 15, 0}));
                             }},
                      Writer{"ReflectedPosition",
                             [](Transform& t, Transform&) {
                                 // Writes the world position through its reflected field; the
                                 // local position that results is (-5, 0, 4).
                                 SetReflected(t, "position", Value::array({0, 0, 9}));
                             }}),
    [](const ::testing::TestParamInfo<Writer>& info) { return info.param.name; });

class TransformChangedListTest : public EngineTest {};

TEST_F(TransformChangedListTest, AWatchedTransformIsListedOnceUntilClearedAndLeavesTheListWhenDeleted) {
    Transform& kept = GameObject::Create("Kept").transform();
    Transform& deleted = GameObject::Create("Deleted").transform();
    Transform& unwatched = GameObject::Create("Unwatched").transform();
    // Only watched Transforms enter the list, so `unwatched` is left out here on purpose and
    // serves as the counterexample.
    kept.Watch();
    deleted.Watch();
    Transform::ClearChanged();
    kept.SetLocalPosition({1, 0, 0});
    deleted.SetLocalPosition({1, 0, 0});
    // A second change before the list is cleared adds no new entry, and `kept` stays in the place
    // its first change gave it, ahead of `deleted`.
    kept.SetLocalPosition({2, 0, 0});
    unwatched.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(Transform::Changed(), (std::vector<Transform*>{&kept, &deleted}));

    Object::Destroy(deleted.gameObject());
    // The deletion is carried out during the frame, and the entry has to go with it, or the list
    // would hold a dangling pointer. The reference `deleted` must not be used from here on.
    Frames(1);
    EXPECT_EQ(Transform::Changed(), std::vector<Transform*>{&kept});
    Transform::ClearChanged();
    // Checked before Unwatch, so that the empty list at the end can't be confused with a clear
    // that failed.
    EXPECT_TRUE(Transform::Changed().empty());
    kept.Unwatch();
    // A real change, from 2 to 3, so the list staying empty is due to Unwatch and not to a write
    // of the same value.
    kept.SetLocalPosition({3, 0, 0});
    EXPECT_TRUE(Transform::Changed().empty());
}

} // namespace
