/*
 * Records analytics events as JSON and answers tracking-authorization requests. Each event method
 * starts an object with Begin, adds its own fields and ends in Record, which writes the line to
 * the file and keeps the object in memory. Requests take a separate path: they wait in pending_
 * with a deadline on the unscaled clock until OnFrameStart finds them due, and Deliver then calls
 * the listener method that matches the answer.
 */
#include "sdk/analytics/AnalyticsService.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/SdkConfig.h"
#include "sdk/analytics/TrackingAuthorizationListener.h"

#include <cstdlib>
#include <fmt/format.h>
#include <utility>

namespace {

constexpr const char* kSection = "analytics";
constexpr TrackingAuthorization kDefaultAnswer = TrackingAuthorization::Authorized;
constexpr double kDefaultAnswerDelay = 1.0;

std::filesystem::path FileIn(const std::filesystem::path& dataDirectory) {
    // An empty path tells AnalyticsFile to write nothing. Joining the name to an empty folder
    // would instead give a file in the working directory.
    return dataDirectory.empty() ? std::filesystem::path() : dataDirectory / "analytics.jsonl";
}

// A float as the decimal it was written as (0.1f reads 0.1, not 0.10000000149011612).
double Decimal(float value) {
    // fmt prints the shortest text that reads back as the same float, and strtod turns that text
    // into the nearest double.
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

const char* StatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "start";
}

const char* FlowName(ResourceFlow flow) {
    return flow == ResourceFlow::Sink ? "sink" : "source";
}

TrackingAuthorization ConfiguredAnswer() {
    const std::string name = SdkConfig::Text(kSection, "trackingAuthorization",
                                             TrackingAuthorizationName(kDefaultAnswer), "Analytics");
    if (const auto answer = ParseTrackingAuthorization(name)) {
        return *answer;
    }
    Log::Error("Analytics", fmt::format("SDK config analytics.trackingAuthorization \"{}\" is none of "
                                        "notDetermined, restricted, denied, authorized; using authorized",
                                        name));
    // A misspelt name is logged and then treated as the default, so a request still gets an
    // answer.
    return kDefaultAnswer;
}

} // namespace

AnalyticsService::AnalyticsService(Engine& engine) : file_(FileIn(engine.settings().dataDirectory)) {
    pending_.reserve(4);
}

AnalyticsService& AnalyticsService::Get() {
    return Engine::Current().GetService<AnalyticsService>();
}

void AnalyticsService::Initialize() {
    if (initialized_) {
        Log::Warning("Analytics", "Initialize called again; ignored");
        return;
    }
    initialized_ = true;
    Log::Info("Analytics", "initialized");
}

AnalyticsEvent AnalyticsService::Begin(const char* kind) {
    AnalyticsEvent event = AnalyticsEvent::object();
    event["t"] = Time::unscaledTime();
    event["kind"] = kind;
    return event;
}

void AnalyticsService::Record(AnalyticsEvent event) {
    // Added last, after the event's own fields, because the key order of the object is the order
    // in the line.
    event["initialized"] = initialized_;
    // The line must be dumped before the next statement moves the event away.
    file_.Append(event.dump());
    events_.push_back(std::move(event));
}

void AnalyticsService::NewDesignEvent(std::string name, float value) {
    AnalyticsEvent event = Begin("design");
    event["name"] = std::move(name);
    event["value"] = Decimal(value);
    Record(std::move(event));
}

void AnalyticsService::NewProgressionEvent(ProgressionStatus status, std::string level) {
    AnalyticsEvent event = Begin("progression");
    event["status"] = StatusName(status);
    event["level"] = std::move(level);
    Record(std::move(event));
}

void AnalyticsService::NewResourceEvent(ResourceFlow flow, std::string currency, float amount,
                                        std::string itemType, std::string itemId) {
    AnalyticsEvent event = Begin("resource");
    event["flow"] = FlowName(flow);
    event["currency"] = std::move(currency);
    event["amount"] = Decimal(amount);
    event["itemType"] = std::move(itemType);
    event["itemId"] = std::move(itemId);
    Record(std::move(event));
}

void AnalyticsService::NewAdEvent(std::string action, std::string adType, std::string network,
                                  std::string placement) {
    AnalyticsEvent event = Begin("ad");
    event["action"] = std::move(action);
    event["adType"] = std::move(adType);
    event["network"] = std::move(network);
    event["placement"] = std::move(placement);
    Record(std::move(event));
}

void AnalyticsService::AddImpressionEvent(std::string network, nlohmann::json data) {
    AnalyticsEvent event = Begin("impression");
    event["network"] = std::move(network);
    // Re-read in the line's own (insertion-ordered) form.
    event["data"] = AnalyticsEvent::parse(data.dump());
    Record(std::move(event));
}

void AnalyticsService::RequestTrackingAuthorization(TrackingAuthorizationListener& listener) {
    PendingAnswer pending;
    // The answer is fixed at the time of the request and only its delivery waits. A request at
    // 12.5 with a delay of 1.0 gets the deadline 13.5.
    pending.answer = ConfiguredAnswer();
    pending.deadline = Time::unscaledTime() + SdkConfig::Number(kSection, "trackingAnswerDelay",
                                                                kDefaultAnswerDelay, 0.0, "Analytics");
    // The cast succeeds when the listener's class also derives from Component. Exactly one of
    // component and other gets set, and Deliver relies on that to tell the two kinds apart.
    if (auto* component = dynamic_cast<Component*>(&listener)) {
        pending.component = Ref<Component>(component);
    } else {
        pending.other = &listener;
    }
    pending_.push_back(std::move(pending));
    Log::Info("Analytics", "tracking authorization requested");
}

void AnalyticsService::OnFrameStart(double /*realDeltaSeconds*/) {
    if (pending_.empty()) {
        return;
    }
    const double now = Time::unscaledTime();
    // A listener may ask again from its callback; such requests join after this pass.
    for (std::size_t i = 0, count = pending_.size(); i < count; ++i) {
        // Entries are reached by index up to a count taken before the loop, since a callback may
        // append to pending_ and invalidate iterators.
        if (!pending_[i].delivered && Time::Reached(now, pending_[i].deadline)) {
            // Deliver gets a copy, because a new request from the callback can reallocate pending_
            // and leave a reference to this entry dangling.
            PendingAnswer due = pending_[i];
            // Marked before the callback, while the entry stays in place, so the indexes of the
            // remaining entries do not shift during the pass.
            pending_[i].delivered = true;
            Deliver(due);
        }
    }
    // Requests added by callbacks are not yet delivered, so they survive this and keep their
    // order.
    std::erase_if(pending_, [](const PendingAnswer& pending) { return pending.delivered; });
}

void AnalyticsService::Deliver(PendingAnswer& pending) {
    TrackingAuthorizationListener* listener = pending.other;
    // A null other means the listener was a component. If that component is gone, the cast of a
    // null pointer gives null again and the answer is dropped with a log line.
    if (listener == nullptr) {
        Component* component = pending.component.Get();
        listener = dynamic_cast<TrackingAuthorizationListener*>(component);
        if (listener == nullptr) {
            Log::Info("Analytics", "tracking authorization answered after its listener was destroyed");
            return;
        }
    }
    Log::Info("Analytics",
              fmt::format("tracking authorization: {}", TrackingAuthorizationName(pending.answer)));
    // Without a default case, compilers can warn when a new answer is added but not handled here.
    switch (pending.answer) {
    case TrackingAuthorization::NotDetermined:
        listener->OnNotDetermined();
        return;
    case TrackingAuthorization::Restricted:
        listener->OnRestricted();
        return;
    case TrackingAuthorization::Denied:
        listener->OnDenied();
        return;
    case TrackingAuthorization::Authorized:
        listener->OnAuthorized();
        return;
    }
}
