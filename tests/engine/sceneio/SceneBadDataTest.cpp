/*
 * Checks that damaged or hostile input ends in a precise error instead of a crash, a hang or a
 * silent misreading. Scene texts go through Check, which must return one line with file, place and
 * problem; the nesting limit is probed on JsonText::Parse directly. File kinds and sizes are tried
 * on DataFile, and one case goes through JsonSceneSource to show that the refusal reaches a
 * scene's own error text. Nested and ChildChain build the deep inputs, and their fixed character
 * counts are what the expected columns rest on.
 */
#include "engine/sceneio/DataFile.h"
#include "engine/sceneio/JsonText.h"
#include "tests/engine/sceneio/SceneFileTest.h"

#include <ostream>
#include <sys/stat.h>

namespace {

// `depth` arrays around `inner`.
std::string Nested(std::size_t depth, const std::string& inner = "1") {
    // Nested(2) gives [[1]]. Each bracket is one character, so the n-th level opens at column n
    // when nothing stands before it.
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// A chain of `depth` objects, each the only child of the one before, ending in `last`.
std::string ChildChain(std::size_t depth, const std::string& last) {
    // Each step adds 31 characters and two levels of JSON, an object and its children array.
    // ChildrenThousandsDeep starts with 13 characters and two levels, so 127 steps bring it to
    // level 256 at column 13 + 127 * 31 = 3950, and the next brace, at column 3951, is one level
    // too deep.
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += R"({"name": "Level", "children": [)";
    }
    text += last;
    for (std::size_t i = 0; i < depth; ++i) {
        text += "]}";
    }
    return text;
}

struct BadScene {
    const char* name;
    std::string json;
    std::vector<std::string> expected; // pieces of the one error line
};

// GoogleTest prints a parameter with this when a case fails, which keeps the long JSON texts out
// of the report.
std::ostream& operator<<(std::ostream& out, const BadScene& c) {
    return out << c.name;
}

class SceneBadDataTest : public SceneFileTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneBadDataTest, EndsInOneErrorLineNamingTheFileThePlaceAndTheProblem) {
    const std::vector<std::string> lines = Lines(Check(GetParam().json));
    // Has to be an assertion that stops the test, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind((dir() / "Broken.json").string() + ": ", 0), 0u) << lines[0];
    for (const std::string& piece : GetParam().expected) {
        EXPECT_NE(lines[0].find(piece), std::string::npos) << "missing «" << piece << "» in\n" << lines[0];
    }
}

// Columns count from 1 and mark where the offending token starts: for MemberNamedTwice that is the
// second "name", not the first. In ObjectsNestedDeepThroughTemplates each template's JSON is only
// about 200 levels deep, so the parser accepts it. Expanded, A holds objects 1 to 100, B 101 to
// 200 and C the rest, so the object numbered 257 falls inside C and the error points there.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneBadDataTest,
    ::testing::Values(
        BadScene{"NumberOutOfRange",
                 R"({"objects": [{"name": "Lamp", "transform": {"position": [1e999, 0, 0]}}]})",
                 {"line 1, column 58", "malformed JSON: number overflow parsing '1e999'"}},
        BadScene{"NegativeNumberOutOfRange",
                 "{\"objects\": [\n  {\"name\": \"Lamp\", \"tag\": -1e400}]}",
                 {"line 2, column 27", "number overflow parsing '-1e400'"}},
        BadScene{"TextNotUtf8",
                 "{\"objects\": [{\"name\": \"L\xff\"}]}",
                 {"line 1, column 25", "malformed JSON", "UTF-8"}},
        // A reader would otherwise see only the last of the two.
        BadScene{"MemberNamedTwice",
                 "{\"objects\": [\n  {\"name\": \"Lamp\", \"tag\": \"a\", \"name\": \"Post\"}]}",
                 {"line 2, column 32", "malformed JSON: the member \"name\" appears twice in one object"}},
        BadScene{
            "MemberNamedTwiceInANestedObject",
            R"({"objects": [{"name": "Lamp", "transform": {"position": [0, 0, 0], "position": [1, 0, 0]}}]})",
            {"line 1, column 68", "the member \"position\" appears twice"}},
        BadScene{"ChildrenThousandsDeep",
                 R"({"objects": [)" + ChildChain(3000, "{}") + "]}",
                 {"line 1, column 3951", "arrays and objects nested more than 256 deep"}},
        BadScene{
            "FieldValueTooDeep",
            R"({"objects": [{"name": "Lamp", "components": [{"type": "SceneTestLamp", "fields": {"brightness": )" +
                Nested(300) + "}}]}]}",
            {"malformed JSON", "nested more than 256 deep"}},
        // Each template stays within the JSON limit; their instances inside one another do not.
        BadScene{"ObjectsNestedDeepThroughTemplates",
                 R"({"templates": {"A": )" + ChildChain(100, R"({"template": "B"})") + R"(, "B": )" +
                     ChildChain(100, R"({"template": "C"})") + R"(, "C": )" + ChildChain(100, "{}") +
                     R"(}, "objects": [{"template": "A"}]})",
                 {"/templates/C/", "objects nested more than 256 deep"}}),
    [](const ::testing::TestParamInfo<BadScene>& info) { return std::string(info.param.name); });

TEST_F(SceneBadDataTest, NestingUpToTheLimitIsRead) {
    Value document;
    std::string where;
    std::string reason;
    // Exactly at the limit must still pass; together with the next call this fixes the boundary on
    // both sides.
    EXPECT_TRUE(JsonText::Parse(Nested(JsonText::kMaxDepth), document, where, reason)) << reason;
    EXPECT_FALSE(JsonText::Parse(Nested(JsonText::kMaxDepth + 1), document, where, reason));
    // The bracket that opens level 257 is reported, not the end of the text or the value inside.
    EXPECT_EQ(where, "line 1, column 257");
}

TEST_F(SceneBadDataTest, BracketsInsideTextsDoNotCountAsNesting) {
    Value document;
    std::string where;
    std::string reason;
    // Holds 1000 brackets, an escaped quote and a brace, all inside one text. A depth counter that
    // ignored texts would give up at the brackets, and one that took the escaped quote for the end
    // would count the brace.
    const std::string text = R"({"name": ")" + std::string(1000, '[') + R"(\"{"})";
    ASSERT_TRUE(JsonText::Parse(text, document, where, reason)) << reason;
    // 1000 brackets plus the quote and the brace; the backslash is not part of the value.
    EXPECT_EQ(document["name"].get<std::string>().size(), 1002u);
}

struct BadFile {
    const char* name;
    const char* path; // nullptr: a folder made for the test
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const BadFile& c) {
    return out << c.name;
}

class DataFileRefusalTest : public SceneFileTest, public ::testing::WithParamInterface<BadFile> {};

// A directory, a device or a pipe would fail late, hang or read for ever.
TEST_P(DataFileRefusalTest, IsRefusedBeforeAnythingIsRead) {
    // The Directory row has no path because its folder must lie in the test's own directory, which
    // the table cannot know. The Pipe row's empty path is a placeholder that is replaced below,
    // while the remaining rows use their path as given.
    std::filesystem::path path = GetParam().path != nullptr ? GetParam().path : dir() / "folder.json";
    if (GetParam().path == nullptr) {
        std::filesystem::create_directories(path);
    } else if (std::string(GetParam().name) == "Pipe") {
        path = dir() / "pipe.json";
        // A pipe without a writer would block a reader, so the case only finishes if the kind is
        // checked first.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    Value document;
    std::string error;
    EXPECT_FALSE(DataFile::ReadJson(path, "the settings", document, error));
    // Compares the whole message, so "the settings" must appear just as the caller passed it in.
    EXPECT_EQ(error, path.string() + ": " + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DataFileRefusalTest,
    ::testing::Values(BadFile{"Directory", nullptr, "the settings must be a file, not a directory"},
                      BadFile{"Device", "/dev/zero", "the settings must be a file, not a device"},
                      BadFile{"Pipe", "", "the settings must be a file, not a pipe"},
                      BadFile{"Missing", "/nonexistent/sandline.json",
                              "cannot read the settings: no such file"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(SceneBadDataTest, AFileLargerThanTheCapIsRefused) {
    const std::filesystem::path path = Write("big.json", "[]");
    // Stretches the file to one byte over the cap without writing the content by hand; the added
    // part reads as zeros.
    std::filesystem::resize_file(path, DataFile::kMaxBytes + 1);
    std::string text;
    std::string error;
    EXPECT_FALSE(DataFile::ReadText(path, "the scene file", text, error));
    EXPECT_EQ(error, path.string() + ": the scene file is larger than 16 MiB");
}

TEST_F(SceneBadDataTest, ASceneFileThatIsADirectoryIsAnErrorLine) {
    std::filesystem::create_directories(dir() / "Folder.json");
    // Validates through the scene source, which supplies "the scene file" as the wording for the
    // same refusal.
    JsonSceneSource source("Folder", dir() / "Folder.json", prefabsDir());
    std::string error;
    EXPECT_FALSE(source.Validate(error));
    EXPECT_EQ(error, (dir() / "Folder.json").string() + ": the scene file must be a file, not a directory");
}

} // namespace
