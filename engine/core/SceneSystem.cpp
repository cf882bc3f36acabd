/*
 * Keeps the build list and opens its scenes in place of the active one. A request looks up the
 * name, has the source validate, then either activates the scene at once or joins a queue that
 * Process works through from the front. Both ways end in Activate, which destroys the old objects,
 * builds the new scene dormant and hands it to the engine. The build list only grows, so the
 * indices held by queued loads stay valid.
 */
#include "engine/core/SceneSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameName(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative char values, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

class FunctionSceneSource final : public SceneSource {
public:
    explicit FunctionSceneSource(std::function<void(Scene&)> build) : build_(std::move(build)) {}
    bool Validate(std::string&) override { return true; }
    void Build(Scene& scene) override { build_(scene); }

private:
    std::function<void(Scene&)> build_;
};

} // namespace

SceneSystem::SceneSystem(Engine& engine)
    : engine_(engine), active_(std::make_unique<Scene>("Untitled", -1)) {}

SceneSystem::~SceneSystem() = default;

void SceneSystem::AddScene(std::string name, std::unique_ptr<SceneSource> source) {
    if (FindBuildIndex(name) >= 0) {
        Log::Error("Scenes", "the build list already has a scene named " + name);
        return;
    }
    buildList_.push_back(Entry{std::move(name), std::move(source)});
}

void SceneSystem::AddScene(std::string name, std::function<void(Scene&)> build) {
    AddScene(std::move(name), std::make_unique<FunctionSceneSource>(std::move(build)));
}

std::vector<std::string> SceneSystem::BuildList() const {
    std::vector<std::string> names;
    for (const Entry& entry : buildList_) {
        names.push_back(entry.name);
    }
    return names;
}

int SceneSystem::FindBuildIndex(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (SameName(buildList_[i].name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool SceneSystem::ValidateEntry(int buildIndex) {
    std::string error;
    if (!buildList_[static_cast<std::size_t>(buildIndex)].source->Validate(error)) {
        Log::Error("Scenes", "scene " + buildList_[static_cast<std::size_t>(buildIndex)].name +
                                 " was not opened: " + error);
        return false;
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(std::string_view name) {
    const int index = FindBuildIndex(name);
    if (index < 0) {
        Log::Error("Scenes", "scene '" + std::string(name) + "' is not in the build list");
        return nullptr;
    }
    if (!ValidateEntry(index)) {
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>(buildList_[static_cast<std::size_t>(index)].name);
    pending_.push_back(PendingLoad{operation, index});
    return operation;
}

bool SceneSystem::LoadSceneNow(std::string_view name) {
    const int index = FindBuildIndex(name);
    if (index < 0) {
        Log::Error("Scenes", "scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    if (!ValidateEntry(index)) {
        return false;
    }
    // Loads already queued stay queued and replace this scene when their turn comes.
    Activate(index);
    return true;
}

void SceneSystem::Process(double realDeltaSeconds) {
    if (pending_.empty()) {
        return;
    }
    PendingLoad& load = pending_.front();
    AsyncOperation& operation = *load.operation;
    if (!operation.started_) {
        operation.started_ = true; // a load begins on the frame after the request
    } else {
        // Only the front load gathers time, and not on its first call. With a minimum of 2 s and
        // steps of 0.5 s from zero, progress then reads 0.225, 0.45, 0.675 and 0.9.
        operation.elapsed_ += realDeltaSeconds;
    }
    const bool ready = Time::Reached(operation.elapsed_, minimumLoadTime_);
    operation.progress_ = ready || minimumLoadTime_ <= 0
                              ? 0.9f
                              : static_cast<float>(0.9 * operation.elapsed_ / minimumLoadTime_);
    // A ready load is held at 0.9 until activation is allowed, and the loads behind it wait too.
    if (ready && operation.started_ && operation.allowSceneActivation) {
        // Copied out first: pop_front destroys the entry that load and operation refer to, and the
        // requester may have dropped its handle.
        std::shared_ptr<AsyncOperation> finished = load.operation;
        const int index = load.buildIndex;
        pending_.pop_front();
        Activate(index);
        // Marked done only after Activate, so code that sees it done finds the new scene in place.
        finished->progress_ = 1.0f;
        finished->done_ = true;
    }
}

void SceneSystem::Activate(int buildIndex) {
    // The old objects go while their Scene still exists; the assignment below frees it.
    engine_.DestroySceneObjects(*active_);
    Entry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
    active_ = std::make_unique<Scene>(entry.name, buildIndex);
    // Set before Build, since CreateRoot reads it to leave new roots inactive.
    active_->building_ = true;
    entry.source->Build(*active_);
    Log::Info("Scenes", "opened scene " + entry.name);
    engine_.ActivateScene(*active_);
}

Scene& SceneSystem::persistentScene() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    }
    return *persistent_;
}

SceneInfo SceneSystem::GetSceneByName(std::string_view name) const {
    // The index test hides the initial Untitled scene, whose index is -1. The active scene is
    // tried first, so one that is being reloaded reports as loaded.
    if (active_ && active_->buildIndex() >= 0 && SameName(active_->name(), name)) {
        return SceneInfo{active_->name(), active_->buildIndex(), true};
    }
    for (const PendingLoad& load : pending_) {
        if (SameName(load.operation->sceneName(), name)) {
            return SceneInfo{load.operation->sceneName(), load.buildIndex, false};
        }
    }
    return SceneInfo{};
}

void SceneSystem::UnloadAll() {
    // Operations that callers still hold never become done after this.
    pending_.clear();
    if (active_) {
        engine_.DestroySceneObjects(*active_);
    }
    if (persistent_) {
        engine_.DestroySceneObjects(*persistent_);
    }
}
