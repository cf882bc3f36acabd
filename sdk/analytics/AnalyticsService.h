#pragma once
// AnalyticsService: the stand-in of the analytics package. Every event is written at once as one
// JSON line to analytics.jsonl in the engine's data folder (nothing is written without one) and
// kept in memory for tests and scenario checks. The line formats are fixed (docs/sdk.md):
//
//   {"t":12.5,"kind":"design","name":"Race:Won","value":1.0,"initialized":true}
//
// "t" is the run's unscaled time; "initialized" tells whether Initialize had been called when the
// event arrived: events sent earlier are not held back, they are recorded like any other.
//
// The tracking-authorization request answers after a delay of real time with the answer the SDK
// config's "analytics" section names (trackingAuthorization, trackingAnswerDelay). One service per
// engine: a fresh engine starts uninitialised with no events in memory; the file keeps growing.

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "sdk/analytics/AnalyticsFile.h"
#include "sdk/analytics/TrackingAuthorization.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class Component;
class Engine;
class TrackingAuthorizationListener;

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };
enum class ResourceFlow { Source = 1, Sink = 2 };
/// One event as written: a JSON object with its keys in the order of the line.
using AnalyticsEvent = nlohmann::ordered_json;

class AnalyticsService final : public EngineService {
public:
    explicit AnalyticsService(Engine& engine);

    /// The running engine's analytics service.
    static AnalyticsService& Get();

    void Initialize();
    bool IsInitialized() const { return initialized_; }

    void NewDesignEvent(std::string name, float value);
    void NewProgressionEvent(ProgressionStatus status, std::string level);
    /// Currency earned (Source) or spent (Sink).
    void NewResourceEvent(ResourceFlow flow, std::string currency, float amount, std::string itemType,
                          std::string itemId);
    /// An ad's life event ("show", "clicked", "rewarded", ...) of an ad type at a placement.
    void NewAdEvent(std::string action, std::string adType, std::string network, std::string placement);
    /// An ad network's impression-level revenue data, passed through as it came.
    void AddImpressionEvent(std::string network, nlohmann::json data);

    /// Asks for tracking authorization; the listener hears the answer after the configured delay,
    /// never inside this call. A Component listener is held by Ref (destroyed: not called); any
    /// other listener must outlive the answer.
    void RequestTrackingAuthorization(TrackingAuthorizationListener& listener);

    /// The events sent since the engine started or the last Clear, oldest first.
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    /// Forgets the events in memory; the file keeps them.
    void Clear() { events_.clear(); }
    /// Where the lines go; empty without a data folder.
    const std::filesystem::path& filePath() const { return file_.path(); }

    void OnFrameStart(double realDeltaSeconds) override;

private:
    struct PendingAnswer {
        double deadline = 0;
        TrackingAuthorization answer = TrackingAuthorization::Authorized;
        Ref<Component> component;                       // a Component listener
        TrackingAuthorizationListener* other = nullptr; // any other listener
        bool delivered = false;
    };

    /// The line's start: {"t":..., "kind":...}.
    static AnalyticsEvent Begin(const char* kind);
    void Record(AnalyticsEvent event);
    void Deliver(PendingAnswer& pending);

    AnalyticsFile file_;
    bool initialized_ = false;
    std::vector<AnalyticsEvent> events_;
    std::vector<PendingAnswer> pending_;
};
