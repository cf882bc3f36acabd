/*
 * Runs the frame: Step moves the clocks on, then scene loads, starts, fixed steps, updates,
 * sequences, late updates, drawing and clean-up follow in a fixed order. Components reach the tick
 * lists through RefreshComponent, which queues their first Start, and RunPendingStarts, which then
 * adds them. Destroying has two phases: Destroy marks the object and stops its ticking at once,
 * while OnDisable, OnDestroy and deletion wait for ProcessDestroyQueue. Hooks may call back into
 * the engine, so state flags are set before a hook runs and lists that hooks can grow are walked
 * by index.
 */
#include "engine/core/Engine.h"

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformService.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <stdexcept>
#include <string>

namespace {

Engine* g_current = nullptr;

std::string ReadableName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled); // NOLINT: the demangler's buffer comes from malloc
    return name;
}

} // namespace

Engine::Engine(EngineSettings settings) : settings_(std::move(settings)), scenes_(*this) {
    assert(g_current == nullptr && "only one Engine may exist at a time");
    // Set before the services are made, so their constructors can call Current. The clock, random
    // and static state belong to the process rather than to one Engine, so they are reset for each
    // new one.
    g_current = this;
    Time::Mutable() = Time::State{};
    Random::InitState(settings_.seed);
    StaticState::ResetAll();
    CreateEngineServices();
}

// The order is the one docs/engine.md lists: the device first, so every later service and hook
// sees this frame's clock and keys; the libraries before the systems that play what they hold.
void Engine::CreateEngineServices() {
    AddService<PlatformService>();
    AddService<PhysicsWorld>();
    AddService<UiRaycaster>();
    AddService<UiNavigator>();
    AddService<AudioClipLibrary>();
    AddService<AudioSystem>();
    AddService<MaterialLibrary>();
    AddService<RenderSystem>();
    AddService<AnimatorControllerLibrary>();
    AddService<AnimatorSystem>();
}

Engine::~Engine() {
    // Scenes go first, while the services and sequences that their hooks may use still exist.
    scenes_.UnloadAll();
    ProcessDestroyQueue();
    sequences_.Clear();
    // These lists hold plain pointers to the services, so they are emptied before the services are
    // deleted.
    frameStartServices_.clear();
    fixedStepServices_.clear();
    drawServices_.clear();
    frameEndServices_.clear();
    // The last service added goes first, so a destructor may still use the services added before
    // its own.
    while (!services_.empty()) {
        services_.pop_back();
    }
    // Cleared last, since Current must still work while hooks and destructors run.
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current != nullptr && "no Engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

bool Engine::Launch() {
    const std::vector<std::string> names = scenes_.BuildList();
    if (names.empty()) {
        Log::Error("Scenes", "the build list is empty; there is no scene to open");
        return false;
    }
    return scenes_.LoadSceneNow(names.front());
}

void Engine::Step() {
    Step(settings_.frameStep);
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Step();
    }
}

void Engine::Step(double realDeltaSeconds) {
    const double realDt = AdvanceClocks(realDeltaSeconds); // 1
    AdvanceSceneLoads(realDt);                             // 2
    StartNewComponents();                                  // 3
    RunFixedSteps();                                       // 4
    RunUpdate();                                           // 5
    ResumeSequences();                                     // 6
    RunLateUpdate();                                       // 7
    DrawServices();                                        // 8
    ResumeEndOfFrame();                                    // 9
    FinishFrame();                                         // 10
}

double Engine::AdvanceClocks(double realDeltaSeconds) {
    // A NaN or infinite step counts as 0, as does a negative one, and a long stall is cut to
    // maxFrameStep. With a timeScale of 0.5, a step of 0.02 s adds 0.01 to time and 0.02 to
    // unscaledTime.
    const double realDt =
        std::isfinite(realDeltaSeconds) ? std::clamp(realDeltaSeconds, 0.0, settings_.maxFrameStep) : 0.0;
    Time::State& clock = Time::Mutable();
    ++clock.frameCount;
    clock.unscaledDeltaTime = realDt;
    clock.deltaTime = realDt * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.unscaledTime += realDt;
    for (EngineService* service : frameStartServices_) {
        service->OnFrameStart(realDt);
    }
    return realDt;
}

void Engine::AdvanceSceneLoads(double realDt) {
    scenes_.Process(realDt);
}

void Engine::StartNewComponents() {
    RunPendingStarts();
}

// Runs as many whole steps as the saved-up scaled time holds and keeps the rest. If the fixed step
// were 0.02 s, a frame of 0.05 s would run two and carry 0.01 s over.
void Engine::RunFixedSteps() {
    Time::State& clock = Time::Mutable();
    fixedAccumulator_ += clock.deltaTime;
    int steps = 0;
    while (Time::Reached(fixedAccumulator_, Time::kFixedDeltaTime) &&
           steps < settings_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        clock.inFixedStep = true;
        // FixedUpdate comes before the services' step, so what it sets can take effect in the same
        // step.
        fixedTicking_.Run();
        for (EngineService* service : fixedStepServices_) {
            service->OnFixedStep(Time::kFixedDeltaTime);
        }
        clock.inFixedStep = false;
    }
    // Leaves at most one step owed, so a slow frame cannot pile up work for later ones.
    if (steps == settings_.maxFixedStepsPerFrame) {
        fixedAccumulator_ = std::min(fixedAccumulator_, Time::kFixedDeltaTime); // drop the backlog
    }
}

void Engine::RunUpdate() {
    RunPendingStarts(); // components enabled during the fixed steps
    updateTicking_.Run();
}

void Engine::ResumeSequences() {
    sequences_.ResumeFrame();
    // Objects whose delay has run out still get this frame's Update, but no LateUpdate.
    RunTimedDestroys();
}

void Engine::RunLateUpdate() {
    lateTicking_.Run();
}

void Engine::DrawServices() {
    for (EngineService* service : drawServices_) {
        service->OnDraw();
    }
}

void Engine::ResumeEndOfFrame() {
    sequences_.ResumeEndOfFrame();
}

void Engine::FinishFrame() {
    ProcessDestroyQueue();
    for (EngineService* service : frameEndServices_) {
        service->OnFrameEnd();
    }
}

void Engine::RunPendingStarts() {
    // Start may enable further components, which join the queue and are started in this same pass;
    // an index stays valid when the vector grows.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* component = startQueue_[i].Get();
        // A component disabled and enabled again before its Start is queued twice, and started_
        // skips the second entry. One that is not live now is queued again when it next becomes
        // live.
        if (component == nullptr || component->started_ || !component->live_) {
            continue;
        }
        component->started_ = true;
        component->Start();
        // Start may have disabled or destroyed its own component.
        if (component->live_ && !component->IsDestroyed()) {
            AddToTicking(*component);
        }
    }
    startQueue_.clear();
}

void Engine::AddToTicking(Component& component) {
    // ticking_ stands for membership of the three lists together, so a repeated add changes
    // nothing.
    if (component.ticking_ || !component.ticks_) {
        return;
    }
    component.ticking_ = true;
    ++tickingCount_;
    fixedTicking_.Add(component);
    updateTicking_.Add(component);
    lateTicking_.Add(component);
}

void Engine::RemoveFromTicking(Component& component) {
    if (!component.ticking_) {
        return;
    }
    component.ticking_ = false;
    --tickingCount_;
    fixedTicking_.Remove(component);
    updateTicking_.Remove(component);
    lateTicking_.Remove(component);
}

void Engine::CompactTicking() {
    fixedTicking_.Compact();
    updateTicking_.Compact();
    lateTicking_.Compact();
}

std::size_t Engine::tickingCount() const {
    return tickingCount_;
}

// Brings a component in line with its object's state and its own enabled flag, running the hooks
// that the change calls for. Awake runs once, as soon as the object is active, even when the
// component is disabled.
void Engine::RefreshComponent(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    const GameObject& owner = *component.owner_;
    if (owner.activeInHierarchy_ && !component.awake_) {
        component.awake_ = true;
        component.Awake();
        if (component.IsDestroyed()) {
            return;
        }
    }
    // Worked out after Awake, which may have changed the enabled flag or deactivated the object.
    const bool shouldLive = owner.activeInHierarchy_ && component.enabled_;
    if (shouldLive == component.live_) {
        return;
    }
    // Set before the hook, so a SetEnabled called within OnEnable or OnDisable is compared with
    // the new state.
    component.live_ = shouldLive;
    if (shouldLive) {
        if (component.started_) {
            AddToTicking(component);
        } else {
            // Joins the tick lists only after its Start, in RunPendingStarts.
            startQueue_.emplace_back(component);
        }
        component.OnEnable();
    } else {
        RemoveFromTicking(component);
        component.OnDisable();
    }
}

void Engine::OnObjectDeactivated(GameObject& object) {
    for (const auto& component : object.components_) {
        sequences_.StopAll(*component);
    }
}

// A new scene's objects are all in place before the first Awake, so searches made from Awake
// already see every active object of the scene.
void Engine::MarkActiveTree(GameObject& object, bool parentActive, std::vector<GameObject*>& order) {
    // Inactive branches are visited too, so that their flags are written as false, but only active
    // objects enter order, parents before children.
    object.activeInHierarchy_ = parentActive && object.activeSelf_;
    if (object.activeInHierarchy_) {
        order.push_back(&object);
    }
    for (const auto& child : object.children_) {
        MarkActiveTree(*child, object.activeInHierarchy_, order);
    }
}

void Engine::ActivateScene(Scene& scene) {
    scene.building_ = false;
    std::vector<GameObject*> order;
    for (const auto& root : scene.roots_) {
        MarkActiveTree(*root, true, order);
    }
    // An Awake may destroy or deactivate objects further along, so the Ref and the active flag are
    // tested again for each one.
    std::vector<Ref<GameObject>> activated(order.begin(), order.end());
    for (const Ref<GameObject>& ref : activated) {
        // An Awake may destroy its own object: the Ref then reads as none, but the object itself
        // stays in memory until the end of the frame, so the loop holds the plain pointer.
        GameObject* object = ref.Get();
        if (object != nullptr && object->activeInHierarchy_) {
            // Walked by index, as a hook may add components to this object.
            for (std::size_t i = 0; i < object->components_.size() && !object->IsDestroyed(); ++i) {
                RefreshComponent(*object->components_[i]);
            }
        }
    }
    // Awake and OnEnable have run for the scene by now, but the Starts they queued wait for the
    // next RunPendingStarts.
    for (std::size_t i = 0; i < services_.size(); ++i) {
        services_[i].second->OnSceneOpened();
    }
}

// --- destruction ---------------------------------------------------------------------------------

void Engine::Destroy(Object& object) {
    if (object.IsDestroyed()) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        // Marks now and deletes later: a Ref reads as none from here on, while the memory stays
        // until ProcessDestroyQueue.
        MarkDestroyed(*gameObject);
        gameObject->queuedForDelete_ = true;
        destroyQueue_.push_back(gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component) != nullptr) {
            Log::Error("Core", "a Transform cannot be destroyed on its own; destroy " + component->Name() +
                                   " instead");
            return;
        }
        MarkDestroyed(*component);
        component->queuedForDelete_ = true;
        destroyQueue_.push_back(component);
    }
}

void Engine::Destroy(Object& object, double delaySeconds) {
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    // The delay counts in scaled time. Holding a Ref allows the object to be destroyed sooner by
    // other means.
    timedDestroys_.push_back(TimedDestroy{Ref<Object>(object), Time::time() + delaySeconds});
}

void Engine::RunTimedDestroys() {
    if (timedDestroys_.empty()) {
        return;
    }
    for (std::size_t i = 0; i < timedDestroys_.size(); ++i) {
        if (Object* target = timedDestroys_[i].target.Get();
            target != nullptr && Time::Reached(Time::time(), timedDestroys_[i].deadline)) {
            // Emptied so that the erase below drops the entry; entries whose target was destroyed
            // meanwhile read as empty and go too.
            timedDestroys_[i].target.Reset();
            Destroy(*target);
        }
    }
    std::erase_if(timedDestroys_, [](const TimedDestroy& pending) { return !pending.target; });
}

// Children are marked but not queued, as they are deleted with their parent. A child already
// marked is skipped with its whole branch, which was marked along with it.
void Engine::MarkDestroyed(GameObject& object) {
    object.MarkDestroyed();
    for (const auto& component : object.components_) {
        MarkDestroyed(*component);
    }
    for (const auto& child : object.children_) {
        if (!child->IsDestroyed()) {
            MarkDestroyed(*child);
        }
    }
}

void Engine::MarkDestroyed(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    // live_ and awake_ stay as they are, since Teardown uses them to tell which hooks are still
    // due.
    component.MarkDestroyed();
    RemoveFromTicking(component);
    sequences_.StopAll(component);
    sequences_.CancelInvoke(component);
}

void Engine::DontDestroyOnLoad(Object& object) {
    GameObject* gameObject = dynamic_cast<GameObject*>(&object);
    if (auto* component = dynamic_cast<Component*>(&object)) {
        gameObject = &component->gameObject();
    }
    if (gameObject == nullptr || gameObject->IsDestroyed()) {
        return;
    }
    if (gameObject->parent_ != nullptr) {
        Log::Warning("Core", "DontDestroyOnLoad only works for root objects; " + gameObject->Path() +
                                 " has a parent");
        return;
    }
    Scene& persistent = scenes_.persistentScene();
    if (gameObject->scene_ == &persistent) {
        return;
    }
    std::unique_ptr<GameObject> owned = gameObject->scene_->DetachRoot(*gameObject);
    persistent.AttachRoot(std::move(owned));
}

void Engine::ProcessDestroyQueue() {
    // Hooks may destroy more objects; those are appended and handled in the same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* object = destroyQueue_[i];
        if (object == nullptr) {
            continue;
        }
        destroyQueue_[i] = nullptr;
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
            Teardown(*gameObject);
            DeleteObject(*gameObject);
        } else if (auto* component = dynamic_cast<Component*>(object)) {
            Teardown(*component);
            GameObject& owner = *component->owner_;
            std::erase_if(owner.components_, [component](const auto& c) { return c.get() == component; });
        }
    }
    destroyQueue_.clear();
}

// OnDestroy is due only to a component whose Awake ran. Clearing each flag before its hook keeps
// that hook from running twice.
void Engine::Teardown(Component& component) {
    if (component.live_) {
        component.live_ = false;
        component.OnDisable();
    }
    if (component.awake_) {
        component.awake_ = false;
        component.OnDestroy();
    }
}

void Engine::DisableTree(GameObject& object) {
    const bool wasActive = object.activeInHierarchy_;
    // Cleared before the hooks, so OnDisable already sees the object as inactive.
    object.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.live_) {
            component.live_ = false;
            RemoveFromTicking(component);
            component.OnDisable();
        }
    }
    if (wasActive) {
        OnObjectDeactivated(object);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        DisableTree(*object.children_[i]);
    }
}

void Engine::DestroyHooksTree(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.awake_) {
            component.awake_ = false;
            component.OnDestroy();
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        DestroyHooksTree(*object.children_[i]);
    }
}

void Engine::Teardown(GameObject& object) {
    // Two passes, so OnDisable has gone through the whole tree before the first OnDestroy.
    DisableTree(object);
    DestroyHooksTree(object);
}

// Nulls entries instead of erasing them, because ProcessDestroyQueue may be walking the queue by
// index. Without this, a component destroyed on its own and then deleted with its object would
// leave a dangling pointer in the queue.
void Engine::ForgetQueued(GameObject& object) {
    for (const auto& component : object.components_) {
        if (component->queuedForDelete_) {
            std::replace(destroyQueue_.begin(), destroyQueue_.end(), static_cast<Object*>(component.get()),
                         static_cast<Object*>(nullptr));
        }
    }
    if (object.queuedForDelete_) {
        std::replace(destroyQueue_.begin(), destroyQueue_.end(), static_cast<Object*>(&object),
                     static_cast<Object*>(nullptr));
    }
    for (const auto& child : object.children_) {
        ForgetQueued(*child);
    }
}

void Engine::DeleteObject(GameObject& object) {
    ForgetQueued(object);
    for (const auto& component : object.components_) {
        sequences_.StopAll(*component);
        RemoveFromTicking(*component);
    }
    // Ownership is taken from the parent or the scene first, so the object is no longer their
    // child or root when its destructor runs.
    std::unique_ptr<GameObject> owned =
        object.parent_ != nullptr ? object.parent_->DetachChild(object) : object.scene_->DetachRoot(object);
    owned.reset();
}

void Engine::DestroySceneObjects(Scene& scene) {
    // Marks the whole scene first, then runs the hooks, then deletes, so a hook of one root can
    // still touch the memory of another root but finds it marked as destroyed.
    for (const auto& root : scene.roots_) {
        MarkDestroyed(*root);
    }
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
        Teardown(*scene.roots_[i]);
    }
    while (!scene.roots_.empty()) {
        DeleteObject(*scene.roots_.back());
    }
    CompactTicking();
}

// --- services ------------------------------------------------------------------------------------

void Engine::DuplicateService(std::type_index type) {
    Log::Error("Core", "the service " + ReadableName(type) + " was added twice; the first one stays");
    assert(false && "a service may be added only once");
}

EngineService* Engine::LookupService(std::type_index type) const {
    for (const auto& [key, service] : services_) {
        if (key == type) {
            return service.get();
        }
    }
    return nullptr;
}

// Lists the types in the order they were added, which is the reverse of the order in which the
// destructor deletes them.
std::vector<std::type_index> Engine::ServiceOrder() const {
    std::vector<std::type_index> order;
    order.reserve(services_.size());
    for (const auto& entry : services_) {
        order.push_back(entry.first);
    }
    return order;
}

// Does not return: the assert ends a build that has asserts on, and otherwise the exception is
// thrown.
void Engine::MissingService(std::type_index type) {
    const std::string message = "no " + ReadableName(type) +
                                " service: it is created at engine start by the engine or by the "
                                "installer of its layer, never on first use";
    Log::Error("Core", message);
    assert(false && "a service was asked for that was never added");
    throw std::logic_error(message);
}
