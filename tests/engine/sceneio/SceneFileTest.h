#pragma once
// SceneFileTest: an engine test with a private temporary folder for scene files and a prefabs
// folder inside it, and helpers to write a scene or a prefab, check a scene and open it through
// the build list.

#include "engine/core/GameObject.h"
#include "engine/core/OperationDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/sceneio/JsonSceneSource.h"
#include "tests/engine/sceneio/SceneTestComponents.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

/// The lines of a multi-line error text.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

class SceneFileTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterSceneTestTypes();
        // Other suites install their own dispatchers and leave none behind; events need this one.
        OperationDispatcher::Install(&TypeRegistry::Dispatch);
        SceneTestLamp::awakeCount = 0;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test->name(); // a parameterised name holds a '/': keep the folder one entry
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = std::filesystem::temp_directory_path() /
               ("sandline-sceneio-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        prefabsDir_ = dir_ / "prefabs";
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(dir_);
    }

    const std::filesystem::path& dir() const { return dir_; }
    const std::filesystem::path& prefabsDir() const { return prefabsDir_; }
    std::filesystem::path Write(const std::string& fileName, const std::string& text) const {
        const std::filesystem::path path = dir_ / fileName;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    /// Writes prefabs/<name>.json, making the folders a name like "stunt/Coin" needs.
    std::filesystem::path WritePrefab(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = prefabsDir_ / (name + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    /// Writes `<scene>.json` and adds it to the build list.
    void AddScene(const std::string& scene, const std::string& json) {
        engine().scenes().AddScene(
            scene, std::make_unique<JsonSceneSource>(scene, Write(scene + ".json", json), prefabsDir_));
    }
    /// Writes and opens a one-scene build list; fails the test with the errors when it cannot.
    void Open(const std::string& json) {
        AddScene("Test", json);
        ASSERT_TRUE(engine().scenes().LoadSceneNow("Test")) << LastLog();
    }
    /// The validation errors of a scene file (empty when it is valid).
    std::string Check(const std::string& json, const std::string& scene = "Broken") {
        JsonSceneSource source(scene, Write(scene + ".json", json), prefabsDir_);
        std::string error;
        return source.Validate(error) ? std::string() : error;
    }

    /// The first T on the active object called `name`, or nullptr.
    template <class T>
    static T* Find(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static std::string LastLog() { return Log::History().empty() ? "" : Log::History().back().message; }

private:
    std::filesystem::path dir_;
    std::filesystem::path prefabsDir_;
};
