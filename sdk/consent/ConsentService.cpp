/*
 * Runs the consent flow as delayed actions on a queue that OnFrameStart drains. An update settles
 * the status, a required status lets the form open, and CloseForm records the answer and calls
 * back. The constructor restores a stored decision, and Remember stores one whenever an update or
 * a form settles it. formSerial_ ties each queued answer to the form it was meant for.
 */
#include "sdk/consent/ConsentService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sceneio/DataFile.h"
#include "sdk/adnet/AdsSettings.h"

#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

constexpr std::string_view kLog = "Consent";

// An empty data directory gives an empty path, which turns loading and storing off.
std::filesystem::path FileIn(const std::filesystem::path& dataDirectory) {
    return dataDirectory.empty() ? std::filesystem::path() : dataDirectory / "consent.json";
}

// The region's answer to an update: the config's, unless a debug geography stands in for it.
ConsentStatus RegionStatus(const ConsentRequestParameters& parameters) {
    switch (parameters.consentDebugSettings.debugGeography) {
    case ConsentDebugSettings::DebugGeography::EEA:
        return ConsentStatus::Required;
    case ConsentDebugSettings::DebugGeography::NotEEA:
        return ConsentStatus::NotRequired;
    case ConsentDebugSettings::DebugGeography::Disabled:
        break;
    }
    // A missing or unrecognised configured name falls back to NotRequired.
    return ParseConsentStatus(AdsSettings::Choice("consent", "status")).value_or(ConsentStatus::NotRequired);
}

} // namespace

ConsentService::ConsentService(Engine& engine) : file_(FileIn(engine.settings().dataDirectory)) {
    LoadRemembered();
}

ConsentService& ConsentService::Get() {
    return Engine::Current().GetService<ConsentService>();
}

bool ConsentService::CanRequestAds() const {
    return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

void ConsentService::Update(const ConsentRequestParameters& parameters, Callback onComplete) {
    // FinishUpdate reads the parameters from here once the delay has passed, so it can dereference
    // the optional without a check.
    lastRequest_ = parameters;
    After(AdsSettings::Seconds("consent", "updateDelay"),
          [this, onComplete = std::move(onComplete)]() mutable { FinishUpdate(std::move(onComplete)); });
}

// A failed update leaves the status and form availability as they were. The callback runs in every
// case, with the error or with nullopt.
void ConsentService::FinishUpdate(Callback onComplete) {
    std::optional<FormError> error;
    if (AdsSettings::Choice("consent", "update") == "error") {
        error = FormError(FormError::InternalError,
                          "Consent information update failed: the service did not answer.");
        Log::Warning(kLog, error->Message());
    } else if (status_ != ConsentStatus::Obtained) { // a consent once given stays given
        status_ = RegionStatus(*lastRequest_);
        formAvailable_ = status_ == ConsentStatus::Required;
        Remember();
        Log::Info(kLog, fmt::format("consent status: {}", ConsentStatusName(status_)));
    }
    if (onComplete) {
        onComplete(std::move(error));
    }
}

void ConsentService::LoadAndShowConsentFormIfRequired(Callback onDismissed) {
    // Stays empty when no form is needed, so the callback then reports no error. A busy or
    // unavailable form fills it and takes the same early return.
    std::optional<FormError> refusal;
    if (formShowing_) {
        refusal = FormError(FormError::FormBusy, "A consent form is already on screen.");
    } else if (status_ == ConsentStatus::Required && AdsSettings::Choice("consent", "form") == "error") {
        refusal = FormError(FormError::FormUnavailable, "The consent form could not be loaded.");
    }
    if (status_ != ConsentStatus::Required || refusal) {
        // No form needed, or none can be shown: the answer comes on the next frame.
        After(0, [onDismissed = std::move(onDismissed), refusal = std::move(refusal)] {
            if (onDismissed) {
                onDismissed(refusal);
            }
        });
        return;
    }
    formShowing_ = true;
    onFormDismissed_ = std::move(onDismissed);
    // Suppose this form gets serial 1. If the player answers first, CloseForm raises it to 2, and
    // the delayed answer below, still holding 1, does nothing, even if another form has opened
    // since.
    const std::uint64_t form = ++formSerial_;
    After(AdsSettings::Seconds("consent", "formDelay"), [this, form] {
        if (!formShowing_ || form != formSerial_) {
            return; // the player answered first
        }
        // Any configured value other than "accept" counts as a dismissal.
        CloseForm(AdsSettings::Choice("consent", "form") == "accept" ? ConsentStatus::Obtained
                                                                     : ConsentStatus::Required);
    });
}

void ConsentService::PlayerAccepts() {
    if (formShowing_) {
        const std::uint64_t form = formSerial_;
        // Queued, so that the dismissal callback does not run inside the caller. After two quick
        // presses the first action closes the form and changes the serial, and the second no
        // longer matches.
        After(0, [this, form] {
            if (form == formSerial_) {
                CloseForm(ConsentStatus::Obtained);
            }
        });
    }
}

void ConsentService::PlayerDismisses() {
    if (formShowing_) {
        const std::uint64_t form = formSerial_;
        // Shares the serial with PlayerAccepts, so if both are queued for one form, whichever runs
        // first decides.
        After(0, [this, form] {
            if (form == formSerial_) {
                // The status stays Required, so a later request can show the form again.
                CloseForm(ConsentStatus::Required);
            }
        });
    }
}

void ConsentService::CloseForm(ConsentStatus outcome) {
    if (!formShowing_) {
        return;
    }
    formShowing_ = false;
    // Makes the answers still queued for this form stale.
    ++formSerial_;
    status_ = outcome;
    Remember();
    Log::Info(kLog, fmt::format("consent form closed: {}", ConsentStatusName(status_)));
    // Moved out and cleared before the call, because the callback may open another form and store
    // its own callback in the member. Clearing afterwards would wipe that new one.
    Callback callback = std::move(onFormDismissed_);
    onFormDismissed_ = nullptr;
    if (callback) {
        callback(std::nullopt);
    }
}

void ConsentService::Reset() {
    status_ = ConsentStatus::Unknown;
    formAvailable_ = false;
    if (!file_.empty()) {
        // The error_code overload keeps a failed removal from throwing.
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }
}

void ConsentService::Remember() const {
    // Stores just the two statuses under which CanRequestAds is true; LoadRemembered accepts the
    // same two.
    if (file_.empty() || (status_ != ConsentStatus::Obtained && status_ != ConsentStatus::NotRequired)) {
        return;
    }
    // Written beside the file and renamed over it, so a crash leaves the old decision or the new.
    const std::filesystem::path temporary = std::filesystem::path(file_).concat(".tmp");
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        nlohmann::json content{{"status", ConsentStatusName(status_)}};
        out << content.dump() << '\n';
        // Flushing brings a write failure to light while the old file is still untouched;
        // returning here skips the rename.
        if (!out.flush()) {
            Log::Error(kLog, fmt::format("cannot write {}", temporary.string()));
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file_, error);
    if (error) {
        Log::Error(kLog, fmt::format("cannot replace {}: {}", file_.string(), error.message()));
    }
}

void ConsentService::LoadRemembered() {
    std::error_code missing;
    if (file_.empty() || !std::filesystem::exists(file_, missing)) {
        return;
    }
    // Read only as a regular file of bounded size: a pipe or device there must not hang the start.
    std::string text, unreadable;
    if (!DataFile::ReadText(file_, "the remembered consent", text, unreadable)) {
        Log::Warning(kLog, "ignoring " + unreadable);
        return;
    }
    // With exceptions off, malformed text yields a discarded value. That is not an object, so it
    // ends in the warning below with the status left Unknown.
    const nlohmann::json content = nlohmann::json::parse(text, nullptr, false);
    std::optional<ConsentStatus> status;
    if (content.is_object() && content.contains("status") && content["status"].is_string()) {
        status = ParseConsentStatus(content["status"].get<std::string>());
    }
    if (!status || (*status != ConsentStatus::Obtained && *status != ConsentStatus::NotRequired)) {
        Log::Warning(kLog, fmt::format("ignoring the unreadable consent file {}", file_.string()));
        return;
    }
    status_ = *status;
}

void ConsentService::OnFrameStart(double /*realDeltaSeconds*/) {
    queue_.RunDue();
}
