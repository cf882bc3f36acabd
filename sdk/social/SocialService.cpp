/*
 * Simulates a delayed initialisation. Init queues its callback and sets a ready time, and
 * OnFrameStart waits for that time, marks the service initialised and runs the queue.
 */
#include "sdk/social/SocialService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/SdkConfig.h"

#include <fmt/format.h>
#include <utility>

namespace {
constexpr double kDefaultInitDelay = 0.5;
}

SocialService::SocialService(Engine& /*engine*/) {}

SocialService& SocialService::Get() {
    return Engine::Current().GetService<SocialService>();
}

void SocialService::Init(std::function<void()> onInitComplete) {
    // Queued before the check below, so a call during initialisation still gets its callback.
    waiting_.push_back(std::move(onInitComplete));
    if (initializing_) {
        return;
    }
    // Also set after initialisation has finished, where it only means that callbacks are waiting.
    initializing_ = true;
    if (initialized_) {
        readyAt_ = Time::unscaledTime(); // the next frame
        return;
    }
    readyAt_ =
        Time::unscaledTime() + SdkConfig::Number("social", "initDelay", kDefaultInitDelay, 0.0, "Social");
    Log::Info("Social", "initializing");
}

void SocialService::ActivateApp() {
    ++activations_;
    if (!initialized_) {
        Log::Warning("Social", "ActivateApp called before Init completed");
    }
    Log::Info("Social", fmt::format("app activated ({})", activations_));
}

void SocialService::OnFrameStart(double /*realDeltaSeconds*/) {
    if (!initializing_ || !Time::Reached(Time::unscaledTime(), readyAt_)) {
        return;
    }
    // Cleared before the callbacks run, so an Init made inside one starts a new round.
    initializing_ = false;
    if (!initialized_) {
        initialized_ = true;
        Log::Info("Social", "initialized");
    }
    // Callbacks may call Init again; those wait for the next frame.
    std::vector<std::function<void()>> ready;
    // The swap empties the member, so a callback that calls Init appends to a separate list and
    // the loop's vector is never changed under it.
    ready.swap(waiting_);
    for (std::function<void()>& callback : ready) {
        if (callback) {
            callback();
        }
    }
}
