/*
 * Feeds scene files with known mistakes to JsonSceneSource::Validate, through the fixture's Check,
 * and compares the text that comes back. An error line starts with the file path, followed by the
 * place in the JSON, the object and field where they apply, and the reason. The later tests cover
 * how errors are counted, capped and merged, and that validation leaves no objects behind. Check
 * returns an empty string for a valid file, so an empty result means no mistake was found.
 */
#include "engine/core/ObjectRegistry.h"
#include "tests/engine/sceneio/SceneFileTest.h"

#include <sstream>
#include <vector>

namespace {

// One row of the table: a label printed on failure, the scene text, and fragments that must all
// occur in its single error line. Fragments keep a row independent of the exact wording between
// them.
struct BrokenScene {
    const char* what;
    const char* json;
    std::vector<const char*> expected; // pieces of the one error line: where, object, field, why
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SceneValidationTest : public SceneFileTest {};

// Runs every row through the same checks. A row must hold exactly one mistake, because a second
// error line fails it; this is also how the rows show that one mistake does not set off follow-up
// errors, as with two instances of a template that share an id.
TEST_F(SceneValidationTest, EachMistakeIsReportedWithItsPlaceObjectFieldAndWhatWasExpected) {
    // Places count from 0 and follow the JSON, so onPress/1 is the second listener; the first one
    // there is valid and must stay unreported. Malformed text has no such place and gets a line
    // and column instead: in the third line, four spaces and {"name": "Lamp", fill 20 columns, so
    // the stray brace is at column 21. In the shared reference row, Probe finds 'spot' inside Near
    // but not inside Far, so the place is in the template while the object is named by its
    // instance path, far/p.
    const BrokenScene cases[] = {
        {"unknown component type",
         R"({"objects": [{"id": "lamp", "name": "Lamp", "components": [{"type": "SceneTestLmp"}]}]})",
         {"/objects/0/components/0/type", "object Lamp (id lamp)", "unknown component type 'SceneTestLmp'",
          "did you mean SceneTestLamp"}},
        {"unknown field",
         R"({"objects": [{"name": "Lamp", "components": [{"type": "SceneTestLamp", "fields": {"brightnes": 1}}]}]})",
         {"/objects/0/components/0/fields/brightnes", "object Lamp", "field SceneTestLamp.brightnes",
          "SceneTestLamp has no field 'brightnes' (did you mean brightness?)"}},
        {"wrong value type, from the codec",
         R"({"objects": [{"name": "Lamp", "components": [{"type": "SceneTestLamp", "fields": {"brightness": "dim"}}]}]})",
         {"/objects/0/components/0/fields/brightness", "field SceneTestLamp.brightness",
          "expected a number, got \"dim\""}},
        {"an event target naming a component the object lacks",
         R"({"objects": [{"id": "lamp", "name": "Lamp", "children": [{"name": "Switch", "components": [
             {"type": "SceneTestSwitch", "fields": {"onPress": [
               {"target": {"ref": "lamp"}, "operation": "SetActive", "argument": false},
               {"target": {"ref": "lamp", "component": "SceneTestSwitch"}, "operation": "Press"}]}}]}],
           "components": [{"type": "SceneTestLamp"}]}]})",
         {"/objects/0/children/0/components/0/fields/onPress/1/target", "object Switch",
          "field SceneTestSwitch.onPress", "'lamp' (Lamp) has no SceneTestSwitch component"}},
        {"an operation that the named type lacks",
         R"({"objects": [{"id": "lamp", "name": "Lamp", "components": [{"type": "SceneTestLamp", "fields": {
             "onLit": [{"target": {"ref": "lamp", "component": "SceneTestLamp"}, "operation": "Explode"}]}}]}]})",
         {"/objects/0/components/0/fields/onLit/0", "field SceneTestLamp.onLit",
          "SceneTestLamp has no operation Explode"}},
        {"a plain id targets the object, whose operations are the GameObject's",
         R"({"objects": [{"id": "lamp", "name": "Lamp", "components": [{"type": "SceneTestLamp", "fields": {
             "onLit": [{"target": {"ref": "lamp"}, "operation": "TurnOn"}]}}]}]})",
         {"/objects/0/components/0/fields/onLit/0", "GameObject has no operation TurnOn"}},
        {"dangling reference",
         R"({"objects": [{"id": "lamp", "name": "Lamp", "components": [{"type": "SceneTestLamp", "fields": {
             "target": {"ref": "lmap"}}}]}]})",
         {"/objects/0/components/0/fields/target", "field SceneTestLamp.target",
          "no object has the id 'lmap' (did you mean lamp?)"}},
        {"a reference whose object lacks the wanted component",
         R"({"objects": [{"id": "lamp", "name": "Lamp", "components": [{"type": "SceneTestLamp", "fields": {
             "partnerSwitch": {"ref": "lamp"}}}]}]})",
         {"/objects/0/components/0/fields/partnerSwitch",
          "expected a reference to SceneTestSwitch, but 'lamp' (Lamp) has no SceneTestSwitch component"}},
        {"a reference naming a component of the wrong type",
         R"({"objects": [{"id": "lamp", "name": "Lamp", "components": [{"type": "SceneTestLamp", "fields": {
             "partnerSwitch": {"ref": "lamp", "component": "SceneTestLamp"}}}]}]})",
         {"/objects/0/components/0/fields/partnerSwitch", "expected a reference to SceneTestSwitch"}},
        {"duplicate id",
         R"({"objects": [{"id": "a", "name": "First"}, {"name": "Holder", "children": [{"id": "a", "name": "Second"}]}]})",
         {"/objects/1/children/0/id", "object Second",
          "duplicate id 'a': First at /objects/0 has it already"}},
        {"duplicate instance id, without a second error for each id inside",
         R"({"templates": {"Coin": {"name": "Coin", "children": [{"id": "shine", "name": "Shine"}]}},
            "objects": [{"template": "Coin", "id": "c1"}, {"template": "Coin", "id": "c1"}]})",
         {"/objects/1/id", "object c1 (template Coin)",
          "duplicate id 'c1': Coin at /templates/Coin has it already"}},
        {"unknown template",
         R"({"templates": {"Coin": {"name": "Coin"}}, "objects": [{"template": "Coinn", "id": "c1"}]})",
         {"/objects/0/template", "unknown template 'Coinn' (did you mean Coin?)"}},
        {"template cycle",
         R"({"templates": {"A": {"children": [{"template": "B"}]}, "B": {"children": [{"template": "A"}]}},
            "objects": [{"template": "A"}]})",
         {"/templates/B/children/0/template", "template cycle: A -> B -> A"}},
        {"malformed JSON",
         "{\n  \"objects\": [\n    {\"name\": \"Lamp\",}\n  ]\n}",
         {"line 3, column 21", "malformed JSON: syntax error"}},
        {"unknown top-level member",
         R"({"scene": "Broken", "objetcs": []})",
         {"/objetcs", "unknown member 'objetcs' of a scene file (did you mean objects?)"}},
        {"unknown object member",
         R"({"objects": [{"name": "Lamp", "colour": "red"}]})",
         {"/objects/0/colour", "object Lamp", "unknown member 'colour' of an object"}},
        {"wrong kind of object member",
         R"({"objects": [{"name": "Lamp", "active": "yes"}]})",
         {"/objects/0/active", "object Lamp", "field active", "expected true or false, got \"yes\""}},
        {"short transform vector",
         R"({"objects": [{"name": "Lamp", "transform": {"position": [1, 2]}}]})",
         {"/objects/0/transform/position", "field transform.position", "expected [x, y, z], got [1,2]"}},
        {"an override of a component the template lacks",
         R"({"templates": {"Coin": {"name": "Coin", "components": [{"type": "SceneTestLamp"}]}},
            "objects": [{"template": "Coin", "id": "c1", "overrides": {"components": {"SceneTestSwitch": {"presses": 1}}}}]})",
         {"/objects/0/overrides/components/SceneTestSwitch", "object Coin (id c1)",
          "template Coin has no SceneTestSwitch component to override"}},
        {"a mistake inside a template names the instance",
         R"({"templates": {"Coin": {"name": "Coin", "components": [{"type": "SceneTestLamp", "fields": {"target": {"ref": "nowhere"}}}]}},
            "objects": [{"template": "Coin", "id": "coin1"}]})",
         {"/templates/Coin/components/0/fields/target", "object Coin (id coin1)",
          "no object has the id 'nowhere'"}},
        {"a reference shared by instances is checked in each one's scope",
         R"({"templates": {
             "Probe": {"name": "Probe", "components": [{"type": "SceneTestLamp", "fields": {"target": {"ref": "spot"}}}]},
             "Near": {"name": "Near", "children": [{"id": "spot", "name": "Spot"}, {"template": "Probe", "id": "p"}]},
             "Far": {"name": "Far", "children": [{"template": "Probe", "id": "p"}]}},
           "objects": [{"template": "Near", "id": "near"}, {"template": "Far", "id": "far"}]})",
         {"/templates/Probe/components/0/fields/target", "object Probe (id far/p)",
          "no object has the id 'spot'"}},
        {"a template nothing uses is checked too",
         R"({"templates": {"Spare": {"name": "Spare", "components": [{"type": "Nothing"}]}}, "objects": []})",
         {"/templates/Spare/components/0/type", "unknown component type 'Nothing'"}},
        {"a file that names another scene",
         R"({"scene": "MainMenu", "objects": []})",
         {"/scene", "the file says scene MainMenu but is loaded as Broken"}},
    };
    for (const BrokenScene& c : cases) {
        // Each call overwrites the same Broken.json and loads it under the scene name Broken,
        // which is why the row with a "scene" member of MainMenu is an error and the row that says
        // Broken is not.
        const std::string errors = Check(c.json);
        // A row that validates by mistake ends the whole test here, since there would be no
        // lines[0] to look at. The checks below only record a failure and go on to the next row.
        ASSERT_FALSE(errors.empty()) << c.what;
        const std::vector<std::string> lines = Lines(errors);
        EXPECT_EQ(lines.size(), 1u) << c.what << ":\n" << errors;
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix: the full file path, a colon and a space.
        EXPECT_EQ(lines[0].rfind((dir() / "Broken.json").string() + ": ", 0), 0u)
            << c.what << ": " << lines[0];
        for (const char* piece : c.expected) {
            EXPECT_NE(lines[0].find(piece), std::string::npos) << c.what << ": missing «" << piece << "» in\n"
                                                               << lines[0];
        }
    }
}

// Covers the limit on listed errors and then a file whose mistakes are of different kinds.
TEST_F(SceneValidationTest, EveryMistakeOfAFileIsListedOnePerLineUpToTwenty) {
    std::string objects;
    for (int i = 0; i < 25; ++i) {
        // Objects after the first get a leading comma, as JSON allows no trailing one. Each object
        // has one mistake, a number for lit, so 25 objects give 25 errors.
        objects += std::string(i ? "," : "") + R"({"name": "Lamp)" + std::to_string(i) +
                   R"(", "components": [{"type": "SceneTestLamp", "fields": {"lit": 1}}]})";
    }
    const std::vector<std::string> many = Lines(Check(R"({"objects": [)" + objects + "]}"));
    // Twenty errors are listed and one closing line counts the rest: 20 + 1 = 21 lines, with 25 -
    // 20 = 5 left over. ASSERT is needed because the next lines index up to 20.
    ASSERT_EQ(many.size(), 21u);
    EXPECT_NE(many[0].find("/objects/0/components/0/fields/lit"), std::string::npos) << many[0];
    // The last listed error belongs to object 19, so the errors kept are the first ones in file
    // order.
    EXPECT_NE(many[19].find("/objects/19/"), std::string::npos) << many[19];
    EXPECT_NE(many[20].find("5 more errors not listed"), std::string::npos) << many[20];

    // Object A has an unregistered type, B has both a repeated id and a number for active, and C
    // refers to an id that does not exist. That makes 1 + 2 + 1 = 4 lines, so checking goes on
    // after an error, even within one object.
    const std::vector<std::string> mixed = Lines(Check(R"({"objects": [
        {"id": "x", "name": "A", "components": [{"type": "Lamp"}]},
        {"id": "x", "name": "B", "active": 0},
        {"name": "C", "components": [{"type": "SceneTestSwitch", "fields": {"lamp": {"ref": "y"}}}]}]})"));
    EXPECT_EQ(mixed.size(), 4u) << "unknown type, duplicate id, wrong kind, dangling reference";
}

// The mistake sits in the template, so all three instances, including the one without an id, lead
// to the same place in the file. Reporting it per instance would give three lines for one thing to
// correct.
TEST_F(SceneValidationTest, ATemplateMistakeSeenThroughManyInstancesIsListedOnce) {
    const std::vector<std::string> lines = Lines(Check(R"({
        "templates": {"Coin": {"name": "Coin", "components": [{"type": "SceneTestLamp", "fields": {"lit": "yes"}}]}},
        "objects": [{"template": "Coin", "id": "c1"}, {"template": "Coin", "id": "c2"}, {"template": "Coin"}]})"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/templates/Coin/components/0/fields/lit"), std::string::npos) << lines[0];
}

TEST_F(SceneValidationTest, CheckingAFileBuildsNothingAndRunsNoHook) {
    // Taken before the check, so the comparison at the end sees only what validation itself left
    // behind.
    const std::size_t liveBefore = ObjectRegistry::LiveCount();
    // The lamp refers to a switch that comes later in the file, and the switch refers back, so ids
    // have to resolve whatever their order. The second lamp sets enabled, a field that
    // RegisterSceneTestTypes does not add itself but that is still accepted.
    const std::string errors = Check(R"({"objects": [
        {"id": "lamp", "name": "Lamp", "components": [{"type": "SceneTestLamp", "fields": {
            "brightness": 2, "target": {"ref": "switch"}, "onLit": [{"target": {"ref": "switch", "component": "SceneTestSwitch"}, "operation": "Press"}]}},
            {"type": "SceneTestLamp", "fields": {"enabled": false}}]},
        {"id": "switch", "name": "Switch", "components": [{"type": "SceneTestSwitch", "fields": {"lamp": {"ref": "lamp"}}}]}]})",
                                     "Valid");
    EXPECT_EQ(errors, "");
    // No objects in the scene, no Awake call and an unchanged live count together show that a
    // check has no lasting effect on the engine. Awake would have raised awakeCount from the 0 set
    // in SetUp.
    EXPECT_TRUE(SceneManager::GetActiveScene().RootObjects().empty());
    EXPECT_EQ(SceneTestLamp::awakeCount, 0);
    EXPECT_EQ(ObjectRegistry::LiveCount(), liveBefore) << "scratch instances are gone again";
}

} // namespace
