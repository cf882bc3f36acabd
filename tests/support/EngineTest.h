#pragma once
// EngineTest: a fixture that gives each test a fresh engine with quiet logging and the services of
// every layer, installed as the app installs them.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/SdkServices.h"
#include "tests/support/ScratchPath.h"

#ifdef SANDLINE_HAS_FRONTEND
#include "frontend/FrontendServices.h"
#endif

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        Log::SetStderrSink(false);
        Start();
    }
    void TearDown() override { engine_.reset(); }

    virtual EngineSettings Settings() const { return EngineSettings{}; }
    Engine& engine() { return *engine_; }
    void Frames(int count) { engine_->RunFrames(count); }
    /// Closes the engine as a quitting app would and starts a fresh one on the same settings.
    void Restart() {
        engine_.reset();
        Start();
    }

    static bool Logged(const std::string& text) {
        for (const LogRecord& record : Log::History()) {
            if (record.message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    void Start() {
        engine_.emplace(Settings());
        SdkServices::Install(*engine_);
#ifdef SANDLINE_HAS_FRONTEND
        FrontendServices::Install(*engine_);
#endif
    }

    std::optional<Engine> engine_;
};

/// An EngineTest whose engine keeps its files (the preference store, logs) in a scratch folder that
/// lives for the test, so a Restart() reads back what the last run wrote.
class DataFolderEngineTest : public EngineTest {
protected:
    void SetUp() override {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(folder_);
    }
    EngineSettings Settings() const override {
        EngineSettings settings;
        settings.dataDirectory = folder_;
        return settings;
    }
    const std::filesystem::path& dataFolder() const { return folder_; }

private:
    std::filesystem::path folder_ = ScratchPath("sandline-data");
};
