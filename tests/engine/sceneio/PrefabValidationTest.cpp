/*
 * Feeds broken prefabs and scenes to the checker and compares the wording and place of the errors
 * it returns. A table drives PrefabErrorTest: each row's prefab files are written, its scene goes
 * through Check, and the single resulting line must start with the right file and contain the
 * listed pieces. PrefabValidationTest covers what does not fit one row and one line: repeated
 * instances, files that cannot be read as regular files, and a valid scene that must give an empty
 * result. Prefabs have to be on disk before Check runs, because the scene text only names them.
 */
#include "tests/engine/sceneio/SceneFileTest.h"

#include <ostream>
#include <sstream>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// One row of the table. The name also becomes part of the test's name, so it has to be unique and
// made of letters, digits or underscores, as GoogleTest requires.
struct BrokenPrefab {
    const char* name;
    // May be empty, for rows where the prefab name itself is at fault and no file is needed.
    std::vector<std::pair<const char*, const char*>> prefabs; // name -> file text
    const char* scene;
    // This is the file holding the mistake, not the one that led there. In CycleAcrossFiles the
    // scene places A and A places B, but the reference that closes the circle is written in B, so
    // B is named.
    const char* file; // the file the error line starts with: "" for the scene, else a prefab's name
    /// Pieces of the one error line; "{scene}" and "{prefabs}" stand for the scene file and folder.
    std::vector<const char*> expected;
};

// GoogleTest finds this by argument type when it reports a parameter; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const BrokenPrefab& c, std::ostream* out) {
    *out << c.name;
}

// A prefab whose children hold arrays 300 deep.
const std::string kDeepPrefab =
    R"({"root": {"name": "Coin", "children": [)" + std::string(300, '[') + std::string(300, ']') + "]}}";

// A valid prefab with a single SceneTestLamp, for rows whose mistake lies in the scene: a misspelt
// name, a bad override or a duplicate id.
constexpr const char* kLamp = R"({"root": {"name": "Lamp", "components": [{"type": "SceneTestLamp"}]}})";

// The texts are bare pointers, so kDeepPrefab must stay defined above this table: within one file,
// objects initialised at run time are built in order of definition, and c_str() needs a finished
// string. Its expected column 293 follows from its opening text, whose 39 characters already open
// three levels. Another 254 brackets reach level 257, the first beyond 256, and 39 + 254 = 293.
const BrokenPrefab kBrokenPrefabs[] = {
    {"MissingPrefab",
     {},
     R"({"objects": [{"prefab": "stunt/Gone", "id": "c1"}]})",
     "",
     {"/objects/0/prefab", "object c1 (prefab stunt/Gone)", "field prefab",
      "no prefab stunt/Gone: there is no file {prefabs}/stunt/Gone.json"}},
    {"MisspeltPrefab",
     {{"stunt/Coin", kLamp}, {"stunt/Ramp", kLamp}},
     R"({"objects": [{"prefab": "stunt/Con", "id": "c1"}]})",
     "",
     {"/objects/0/prefab", "no prefab stunt/Con (did you mean stunt/Coin?): there is no file"}},
    {"NameReachingOutside",
     {},
     R"({"objects": [{"prefab": "../Outside"}]})",
     "",
     {"/objects/0/prefab", "a prefab name is a path inside the prefabs folder", "got \"../Outside\""}},
    {"NameWithALeadingSlash",
     {},
     R"({"objects": [{"prefab": "/etc/Lamp"}]})",
     "",
     {"a prefab name is a path inside the prefabs folder"}},
    {"NameWithABackslash",
     {},
     R"({"objects": [{"prefab": "stunt\\Lamp"}]})",
     "",
     {"a prefab name is a path inside the prefabs folder"}},
    {"NameWithAnEmptyStep",
     {},
     R"({"objects": [{"prefab": "stunt//Lamp"}]})",
     "",
     {"a prefab name is a path inside the prefabs folder"}},
    {"NameThatIsNotAText",
     {},
     R"({"objects": [{"prefab": 3, "id": "c1"}]})",
     "",
     {"/objects/0/prefab", "expected a prefab name, got 3"}},
    {"CycleAcrossFiles",
     {{"A", R"({"root": {"name": "A", "children": [{"prefab": "B"}]}})"},
      {"B", R"({"root": {"name": "B", "children": [{"prefab": "A", "id": "back"}]}})"}},
     R"({"objects": [{"prefab": "A", "id": "a"}]})",
     "B",
     {"/root/children/0/prefab", "prefab cycle: A -> B -> A"}},
    {"CycleThroughAPrefabsTemplate",
     {{"A",
       R"({"templates": {"T": {"name": "T", "children": [{"prefab": "A"}]}}, "root": {"template": "T"}})"}},
     R"({"objects": [{"prefab": "A"}]})",
     "A",
     {"/templates/T/children/0/prefab", "cycle: prefab A -> template T -> prefab A"}},
    {"MistakeInsideAPrefabNamesItsFileAndTheInstance",
     {{"stunt/Coin", R"({"root": {"name": "Coin", "components": [{"type": "SceneTestLamp", "fields": {
         "target": {"ref": "nowhere"}}}]}})"}},
     R"({"objects": [{"name": "Before"}, {"prefab": "stunt/Coin", "id": "coin1"}]})",
     "stunt/Coin",
     {"/root/components/0/fields/target: object Coin (id coin1), field SceneTestLamp.target: no object has "
      "the id "
      "'nowhere' (used by instance coin1 at {scene}: /objects/1)"}},
    {"MistakeInANestedPrefabNamesTheWholeChain",
     {{"Course", R"({"root": {"name": "Course", "children": [{"prefab": "Coin", "id": "c"}]}})"},
      {"Coin", R"({"root": {"name": "Coin", "components": [{"type": "SceneTestLmp"}]}})"}},
     R"({"objects": [{"prefab": "Course", "id": "course"}]})",
     "Coin",
     {"/root/components/0/type", "unknown component type 'SceneTestLmp'",
      "(used by instance course/c at {prefabs}/Course.json: /root/children/0, within instance course at "
      "{scene}: "
      "/objects/0)"}},
    {"CopiedFileWithAnotherPrefabName",
     {{"Coin", R"({"prefab": "Gem", "root": {"name": "Coin"}})"}},
     R"({"objects": [{"prefab": "Coin", "id": "c1"}]})",
     "Coin",
     {"/prefab", "the file says prefab Gem but is used as Coin",
      "(used by instance c1 at {scene}: /objects/0)"}},
    {"MalformedJsonInAPrefab",
     {{"Coin", "{\n  \"root\": {\"name\": \"Coin\",}\n}"}},
     R"({"objects": [{"prefab": "Coin", "id": "c1"}, {"prefab": "Coin", "id": "c2"}]})",
     "Coin",
     {"line 2, column 27", "malformed JSON: syntax error", "(used by instance c1 at"}},
    {"NumberOutOfRangeInAPrefab",
     {{"Coin", "{\n  \"root\": {\"name\": \"Coin\", \"transform\": {\"scale\": [1, 1e999, 1]}}\n}"}},
     R"({"objects": [{"prefab": "Coin", "id": "c1"}]})",
     "Coin",
     {"line 2, column 55", "malformed JSON: number overflow parsing '1e999'", "(used by instance c1 at"}},
    {"PrefabNestedTooDeep",
     {{"Coin", kDeepPrefab.c_str()}},
     R"({"objects": [{"prefab": "Coin", "id": "c1"}]})",
     "Coin",
     {"line 1, column 293", "arrays and objects nested more than 256 deep", "(used by instance c1 at"}},
    {"UnknownTopLevelMemberOfAPrefab",
     {{"Coin", R"({"root": {"name": "Coin"}, "objects": []})"}},
     R"({"objects": [{"prefab": "Coin"}]})",
     "Coin",
     {"/objects", "unknown member 'objects' of a prefab file", "expected prefab, templates, root",
      "(used by an unnamed instance at {scene}: /objects/0)"}},
    {"PrefabWithoutARoot",
     {{"Coin", R"({"prefab": "Coin"})"}},
     R"({"objects": [{"prefab": "Coin"}]})",
     "Coin",
     {"(top level)", "a prefab file is an object {\"prefab\": name, \"root\": {...}}"}},
    {"OverrideOfAComponentThePrefabLacks",
     {{"Lamp", kLamp}},
     R"({"objects": [{"prefab": "Lamp", "id": "l1", "overrides": {"components": {"SceneTestSwitch": {"presses": 1}}}}]})",
     "",
     {"/objects/0/overrides/components/SceneTestSwitch", "object Lamp (id l1)",
      "prefab Lamp has no SceneTestSwitch component to override"}},
    {"OverridesReachOnlyThePrefabsOwnComponents",
     {{"Lamp", kLamp}},
     R"({"objects": [{"prefab": "Lamp", "overrides": {"addComponents": [{"type": "SceneTestSwitch"}],
         "components": {"SceneTestSwitch": {"presses": 1}}}}]})",
     "",
     {"/objects/0/overrides/components/SceneTestSwitch", "prefab Lamp has no SceneTestSwitch component"}},
    {"UnknownTypeInAddComponents",
     {{"Lamp", kLamp}},
     R"({"objects": [{"prefab": "Lamp", "overrides": {"addComponents": [{"type": "SceneTestLmp"}]}}]})",
     "",
     {"/objects/0/overrides/addComponents/0/type", "unknown component type 'SceneTestLmp'"}},
    {"AddComponentsThatIsNotAList",
     {{"Lamp", kLamp}},
     R"({"objects": [{"prefab": "Lamp", "overrides": {"addComponents": {"type": "SceneTestSwitch"}}}]})",
     "",
     {"/objects/0/overrides/addComponents", "field addComponents", "expected an array"}},
    {"UnknownMemberOfAPrefabInstance",
     {{"Lamp", kLamp}},
     R"({"objects": [{"prefab": "Lamp", "overides": {}}]})",
     "",
     {"/objects/0/overides", "unknown member 'overides' of a prefab instance (did you mean overrides?)"}},
    {"UnusedTemplateOfAPrefabIsChecked",
     {{"Coin",
       R"({"templates": {"Spare": {"components": [{"type": "Nothing"}]}}, "root": {"name": "Coin"}})"}},
     R"({"objects": [{"prefab": "Coin"}]})",
     "Coin",
     {"/templates/Spare/components/0/type", "unknown component type 'Nothing'"}},
    {"DuplicateIdBesideAPrefabInstance",
     {{"Lamp", kLamp}},
     R"({"objects": [{"prefab": "Lamp", "id": "x"}, {"name": "Other", "id": "x"}]})",
     "",
     {"/objects/1/id", "duplicate id 'x': Lamp at {prefabs}/Lamp.json: /root has it already"}},
};

// Joins the file-writing fixture with a table row as parameter, so each row runs as a test of its
// own with its own SetUp and TearDown.
class PrefabErrorTest : public SceneFileTest, public ::testing::WithParamInterface<BrokenPrefab> {
protected:
    // Fills in the two folder-dependent paths. They come from fixture members, so the static table
    // cannot hold them and carries tokens instead. For example, "{prefabs}/stunt/Gone.json"
    // becomes the full path of the missing file. Text without a token comes back unchanged.
    std::string Expand(std::string text) const {
        for (const auto& [token, value] :
             {std::pair<std::string, std::string>{"{scene}", (dir() / "Broken.json").string()},
              std::pair<std::string, std::string>{"{prefabs}", prefabsDir().string()}}) {
            for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
                text.replace(at, token.size(), value);
                // Continues behind the inserted path. Searching it again would never end if the
                // path itself contained the token.
                at += value.size();
            }
        }
        return text;
    }
};

// Expected columns point at the first character refused. In MalformedJsonInAPrefab the comma after
// "Coin" is column 26 and the brace that may not follow it is 27; in NumberOutOfRangeInAPrefab the
// text 1e999 begins at column 55. Rows with a nested instance also expect the chain of instances
// from the inside out: course/c in Course.json first, then course in the scene.
TEST_P(PrefabErrorTest, IsOneLineNamingTheFileThePlaceAndTheInstance) {
    const BrokenPrefab& c = GetParam();
    for (const auto& [name, text] : c.prefabs) {
        WritePrefab(name, text);
    }
    const std::string errors = Check(c.scene);
    // Stops here if the checker accepted the scene, because the code below reads lines[0].
    ASSERT_FALSE(errors.empty());
    const std::vector<std::string> lines = Lines(errors);
    // One mistake must give one line even where the prefab is placed twice, as in
    // MalformedJsonInAPrefab with c1 and c2. A wrong count does not stop the test, so the first
    // line is still compared and shown.
    EXPECT_EQ(lines.size(), 1u) << errors;
    // An empty name selects the scene file, which the checks here expect to be Broken.json in
    // dir(). Otherwise the prefab's name is turned into its path, so "stunt/Coin" gives
    // stunt/Coin.json below the prefabs folder.
    const std::string file = *c.file == '\0' ? (dir() / "Broken.json").string()
                                             : (prefabsDir() / (std::string(c.file) + ".json")).string();
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix. The colon and space keep a longer file name from passing.
    EXPECT_EQ(lines[0].rfind(file + ": ", 0), 0u) << lines[0];
    // The pieces are looked for one by one, so their order in the line is not checked. Each
    // failure names the missing piece with its paths filled in.
    for (const char* piece : c.expected) {
        EXPECT_NE(lines[0].find(Expand(piece)), std::string::npos) << "missing «" << Expand(piece) << "» in\n"
                                                                   << lines[0];
    }
}

// Uses the row's name in place of a running number, so a failing case can be found and filtered by
// name, and moving rows does not rename tests.
INSTANTIATE_TEST_SUITE_P(Cases, PrefabErrorTest, ::testing::ValuesIn(kBrokenPrefabs),
                         [](const auto& info) { return std::string(info.param.name); });

class PrefabValidationTest : public SceneFileTest {};

// The faulty Coin is placed six times: as c1, as c2, and twice inside each of the two Rows. The
// error belongs to the file, so it is listed once, and the instance shown is the first in scene
// order, c1.
TEST_F(PrefabValidationTest, AMistakeInsideAPrefabIsListedOnceWithTheFirstInstance) {
    WritePrefab(
        "Coin",
        R"({"root": {"name": "Coin", "components": [{"type": "SceneTestLamp", "fields": {"lit": "yes"}}]}})");
    WritePrefab(
        "Row",
        R"({"root": {"name": "Row", "children": [{"prefab": "Coin", "id": "a"}, {"prefab": "Coin"}]}})");
    const std::vector<std::string> lines = Lines(Check(R"({"objects": [
        {"prefab": "Coin", "id": "c1"}, {"prefab": "Coin", "id": "c2"}, {"prefab": "Row", "id": "r"}, {"prefab": "Row"}]})"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/root/components/0/fields/lit"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("(used by instance c1 at "), std::string::npos) << lines[0];
}

// A folder and a named pipe can both carry a name ending in .json. Opening a pipe for reading
// normally blocks until someone writes to it, and nobody does here, so the kind of file has to be
// checked before it is opened; a mistake there would show as a hanging test, not as a failed one.
TEST_F(PrefabValidationTest, APrefabThatIsNotARegularFileIsRefusedWithoutWaiting) {
    std::filesystem::create_directories(prefabsDir() / "Folder.json");
    // Asserted because without the pipe the second error would be about a missing file and the
    // test would prove nothing.
    ASSERT_EQ(::mkfifo((prefabsDir() / "Pipe.json").c_str(), 0600), 0);
    const std::vector<std::string> lines =
        Lines(Check(R"({"objects": [{"prefab": "Folder", "id": "f"}, {"prefab": "Pipe", "id": "p"}]})"));
    // Both problems are reported in one run, in the order of the objects, so the first bad prefab
    // does not end the check.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("/objects/0/prefab: object f (prefab Folder), field prefab: prefab Folder: "),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("Folder.json is not a regular file"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Pipe.json is not a regular file"), std::string::npos) << lines[1];
}

TEST_F(PrefabValidationTest, AValidPrefabSceneChecksClean) {
    // The spare template is checked though unused, reading the prefab's ids as an instance would.
    WritePrefab("cars/Body", R"({"prefab": "cars/Body",
        "templates": {"Spare": {"components": [{"type": "SceneTestLamp", "fields": {"target": {"ref": "self"}}}]}},
        "root": {"id": "self", "name": "Body",
        "components": [{"type": "SceneTestLamp", "fields": {"target": {"ref": "self"}}}]}})");
    // An empty text means no errors. The switch added to raceCar reads its reference in the
    // scene's scope, where menuCar/self is the root of the other instance, and that root has the
    // SceneTestLamp the field needs.
    EXPECT_EQ(Check(R"({"objects": [
        {"prefab": "cars/Body", "id": "menuCar"},
        {"prefab": "cars/Body", "id": "raceCar", "overrides": {"addComponents": [
            {"type": "SceneTestSwitch", "fields": {"lamp": {"ref": "menuCar/self"}}}]}}]})"),
              "");
}

} // namespace
