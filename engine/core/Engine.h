#pragma once
// Engine: one running instance of the platform. It owns the scenes, the sequences, the services
// and the frame loop, and it is the only place where lifecycle hooks are called. Exactly one
// engine exists at a time; gameplay reaches it through the static facades (Time, SceneManager,
// PlayerPrefs, ...). The order of one frame, in one place (Step calls one pass of each):
//
//   1. clocks advance; services' OnFrameStart (device clock, input)
//   2. scene loads advance and switch
//   3. Start of newly enabled components
//   4. fixed steps of 0.02 s scaled time: FixedUpdate, then physics and trigger messages
//   5. Start of components enabled during the fixed steps; Update
//   6. sequences resume (next frame, seconds, until, while); Invoke calls; timed destroys
//   7. LateUpdate
//   8. services' OnDraw
//   9. end-of-frame sequences
//  10. destroyed objects are removed (OnDisable, OnDestroy); services' OnFrameEnd
//
// The engine creates its own services in its constructor, in a fixed order (docs/engine.md);
// the layers above add theirs with AddService right after, through their installers. Hooks run
// in creation order; asking for a service that was never added is a programmer error.

#include "engine/core/EngineService.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/TickList.h"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

class Component;
class GameObject;
class Object;

struct EngineSettings {
    /// Where the app keeps its files (preferences, logs); empty: nothing is written.
    std::filesystem::path dataDirectory;
    /// The frame step of Step() without an argument, in real seconds.
    double frameStep = 1.0 / 60.0;
    /// Longer frames are clamped to this, so a stall does not explode the simulation.
    double maxFrameStep = 0.25;
    int maxFixedStepsPerFrame = 8;
    /// Seeds Random, so runs with the same seed and inputs play out the same.
    std::uint64_t seed = 1;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static Engine* TryCurrent();

    const EngineSettings& settings() const { return settings_; }
    SceneSystem& scenes() { return scenes_; }
    SequenceScheduler& sequences() { return sequences_; }

    /// Opens the first scene of the build list.
    bool Launch();
    /// Runs one frame of `realDeltaSeconds` (default: the settings' frame step).
    void Step();
    void Step(double realDeltaSeconds);
    void RunFrames(int count);

    /// Creates a service; call it only while the engine is being set up (the installers do).
    template <class S, class... Args>
    S& AddService(Args&&... args);
    /// A service that was added; asking for one that was not is a programmer error.
    template <class S>
    S& GetService();
    /// A service, or nullptr when it was not added.
    template <class S>
    S* FindService() const;
    /// The services in creation order, which is also the order their hooks run in.
    std::vector<std::type_index> ServiceOrder() const;

    // Object lifecycle; GameObject, Component and Object forward here.
    void Destroy(Object& object);
    void Destroy(Object& object, double delaySeconds);
    void DontDestroyOnLoad(Object& object);
    void RefreshComponent(Component& component);
    void OnObjectDeactivated(GameObject& object);
    /// Tears down and deletes every object of the scene at once (scene switch, shutdown).
    void DestroySceneObjects(Scene& scene);
    void ActivateScene(Scene& scene);

    std::size_t tickingCount() const;

private:
    struct TimedDestroy {
        Ref<Object> target;
        double deadline;
    };

    // The passes of one frame, in order; see the list at the top.
    double AdvanceClocks(double realDeltaSeconds); // 1
    void AdvanceSceneLoads(double realDt);         // 2
    void StartNewComponents();                     // 3
    void RunFixedSteps();                          // 4
    void RunUpdate();                              // 5
    void ResumeSequences();                        // 6
    void RunLateUpdate();                          // 7
    void DrawServices();                           // 8
    void ResumeEndOfFrame();                       // 9
    void FinishFrame();                            // 10

    void CreateEngineServices();
    [[noreturn]] static void MissingService(std::type_index type);
    static void MarkActiveTree(GameObject& object, bool parentActive, std::vector<GameObject*>& order);
    void RunPendingStarts();
    void AddToTicking(Component& component);
    void RemoveFromTicking(Component& component);
    void CompactTicking();
    void MarkDestroyed(GameObject& object);
    void MarkDestroyed(Component& component);
    void ProcessDestroyQueue();
    void RunTimedDestroys();
    void Teardown(GameObject& object);
    void Teardown(Component& component);
    void DisableTree(GameObject& object);
    void DestroyHooksTree(GameObject& object);
    void ForgetQueued(GameObject& object);
    void DeleteObject(GameObject& object);
    static void DuplicateService(std::type_index type);
    EngineService* LookupService(std::type_index type) const;
    /// Adds a new service to the list of each per-frame hook its class overrides.
    template <class S>
    void ListHooks(EngineService& service);

    EngineSettings settings_;
    SceneSystem scenes_;
    SequenceScheduler sequences_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> services_;
    // The services whose class overrides each per-frame hook, in creation order: a frame calls
    // no hook that is the empty default.
    std::vector<EngineService*> frameStartServices_;
    std::vector<EngineService*> fixedStepServices_;
    std::vector<EngineService*> drawServices_;
    std::vector<EngineService*> frameEndServices_;
    // One list a hook, so hooks left as the empty default are never called.
    TickList fixedTicking_{TickHook::FixedUpdate};
    TickList updateTicking_{TickHook::Update};
    TickList lateTicking_{TickHook::LateUpdate};
    std::size_t tickingCount_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Object*> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    double fixedAccumulator_ = 0;
};

template <class S, class... Args>
S& Engine::AddService(Args&&... args) {
    if (EngineService* existing = LookupService(typeid(S))) {
        DuplicateService(typeid(S));
        return static_cast<S&>(*existing);
    }
    auto service = std::make_unique<S>(*this, std::forward<Args>(args)...);
    S& added = *service;
    services_.emplace_back(typeid(S), std::move(service));
    ListHooks<S>(added);
    return added;
}

// `&S::OnDraw` names EngineService's own empty hook unless S, or a class between the two, declares
// one; an override that cannot be named here (protected or private) is an override too.
template <class S>
void Engine::ListHooks(EngineService& service) {
    if constexpr (!requires {
                      { &S::OnFrameStart } -> std::same_as<void (EngineService::*)(double)>;
                  }) {
        frameStartServices_.push_back(&service);
    }
    if constexpr (!requires {
                      { &S::OnFixedStep } -> std::same_as<void (EngineService::*)(double)>;
                  }) {
        fixedStepServices_.push_back(&service);
    }
    if constexpr (!requires {
                      { &S::OnDraw } -> std::same_as<void (EngineService::*)()>;
                  }) {
        drawServices_.push_back(&service);
    }
    if constexpr (!requires {
                      { &S::OnFrameEnd } -> std::same_as<void (EngineService::*)()>;
                  }) {
        frameEndServices_.push_back(&service);
    }
}

template <class S>
S& Engine::GetService() {
    EngineService* existing = LookupService(typeid(S));
    if (existing == nullptr) {
        MissingService(typeid(S));
    }
    return static_cast<S&>(*existing);
}

template <class S>
S* Engine::FindService() const {
    return static_cast<S*>(LookupService(typeid(S)));
}
