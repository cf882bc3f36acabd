// A collider's own values written through reflection, by a scene file or by the runner's `set`,
// reach its fixture at the next fixed step, and read back through `expect value`.

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "tests/support/ScenarioHarness.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// Counts the bodies inside its object's trigger.
class OverlapCounter : public Component {
public:
    int inside = 0;
    void OnTriggerEnter(Collider&) override { ++inside; }
    void OnTriggerExit(Collider&) override { --inside; }
};

void RegisterTestTypes() {
    static const bool done = [] {
        RegisterGameTypes();
        TypeRegistry::Global().Add<OverlapCounter>("OverlapCounter").Field("inside", &OverlapCounter::inside);
        return true;
    }();
    (void)done;
}

struct FieldWriteCase {
    std::string name;
    std::string zone;  // the components of a zone at (0, 0, 20); the car waits at the origin
    int insideBefore;  // after the first steps, before the script writes anything
    std::string write; // runner lines that write the field and read it back
};

void PrintTo(const FieldWriteCase& c, std::ostream* out) {
    *out << c.name;
}

std::string SceneWith(const std::string& zone) {
    return R"({ "objects": [
  { "name": "Car", "components": [
      { "type": "Rigidbody", "fields": { "isKinematic": true } },
      { "type": "BoxCollider", "fields": { "size": [2, 1, 4] } } ] },
  { "name": "Zone", "transform": { "position": [0, 0, 20] }, "components": [ )" +
           zone + R"(, { "type": "OverlapCounter" } ] } ] })";
}

class ColliderFieldCommandsTest : public ::testing::TestWithParam<FieldWriteCase> {
protected:
    void SetUp() override { RegisterTestTypes(); }
    ScenarioHarness harness_{"sandline-collider-fields"};
};

TEST_P(ColliderFieldCommandsTest, AFieldWrittenByNameReachesTheFixtureAtTheNextStep) {
    const FieldWriteCase& c = GetParam();
    harness_.Scenes({{"Track", SceneWith(c.zone)}});
    const std::string script = "wait 0.1\nexpect value @/Zone.OverlapCounter.inside " +
                               std::to_string(c.insideBefore) + "\n" + c.write +
                               "\nwait 0.1\nexpect value @/Zone.OverlapCounter.inside 1\n";
    EXPECT_EQ(harness_.Run(script), 0) << harness_.err();
}

INSTANTIATE_TEST_SUITE_P(
    Writes, ColliderFieldCommandsTest,
    ::testing::Values(
        FieldWriteCase{"BoxSizeBySet", R"({ "type": "BoxCollider", "fields": { "isTrigger": true } })", 0,
                       "set @/Zone.BoxCollider.size [2, 1, 44]\nexpect value @/Zone.BoxCollider.size[2] 44"},
        FieldWriteCase{
            "CentreBySet", R"({ "type": "BoxCollider", "fields": { "isTrigger": true } })", 0,
            "set @/Zone.BoxCollider.center [0, 0, -20]\nexpect value @/Zone.BoxCollider.center[2] -20"},
        FieldWriteCase{"RadiusBySet", R"({ "type": "SphereCollider", "fields": { "isTrigger": true } })", 0,
                       "set @/Zone.SphereCollider.radius 25\nexpect value @/Zone.SphereCollider.radius 25"},
        // Solid scenery around a kinematic car touches nothing until it is a trigger.
        FieldWriteCase{
            "IsTriggerBySet", R"({ "type": "BoxCollider", "fields": { "size": [2, 1, 44] } })", 0,
            "set @/Zone.BoxCollider.isTrigger true\nexpect value @/Zone.BoxCollider.isTrigger true"},
        FieldWriteCase{"AllFromTheSceneFile",
                       R"({ "type": "SphereCollider",
                            "fields": { "isTrigger": true, "radius": 3, "center": [0, 0, -20] } })",
                       1, "expect value @/Zone.SphereCollider.radius 3"}),
    [](const ::testing::TestParamInfo<FieldWriteCase>& info) { return info.param.name; });

} // namespace
