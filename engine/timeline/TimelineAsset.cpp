/*
 * Turns a JSON timeline into a duration, a flat list of spans and a list of markers kept in time
 * order. Parse checks the top level, hands each track to ParseTrack and reads the signals itself.
 * Activation clips and camera shots both end as spans, so playback needs no notion of track kinds.
 * The helpers return false or null at the first problem, with a message made of a JSON pointer and
 * a reason, and each caller passes that straight up.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// Reads a number at `pointer`, within [0, limit]; false with a reason otherwise.
bool ReadTime(const nlohmann::json& object, const std::string& key, const std::string& pointer, double limit,
              double& out, std::string& error) {
    const auto found = object.find(key);
    // A missing member and one of the wrong type get the same message, so there are no default
    // times.
    if (found == object.end() || !found->is_number()) {
        error = pointer + "/" + key + ": a number of seconds is required";
        return false;
    }
    out = found->get<double>();
    // Both ends are allowed. With a duration of 10, an "end" of 12 gives "/tracks/0/clips/1/end:
    // 12 is outside 0..10.0".
    if (out < 0.0 || out > limit) {
        error = pointer + "/" + key + ": " + found->dump() + " is outside 0.." + nlohmann::json(limit).dump();
        return false;
    }
    return true;
}

bool ReadName(const nlohmann::json& object, const std::string& key, const std::string& pointer,
              std::string& out, std::string& error) {
    const auto found = object.find(key);
    // An empty name is refused like a missing one, so spans and markers read from a document have
    // a name to match against.
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty()) {
        error = pointer + "/" + key + ": a non-empty text is required";
        return false;
    }
    out = found->get<std::string>();
    return true;
}

bool OnlyKeys(const nlohmann::json& object, std::initializer_list<const char*> keys,
              const std::string& pointer, std::string& error) {
    // Also makes sure the value is an object, so callers run this before reading members. The
    // root's pointer is empty and is shown as "/".
    if (!object.is_object()) {
        error = (pointer.empty() ? "/" : pointer) + ": an object is required";
        return false;
    }
    for (const auto& item : object.items()) {
        // Unknown members are errors rather than ignored, so a misspelt optional one such as
        // "signal" for "signals" does not silently load as an empty list.
        if (std::none_of(keys.begin(), keys.end(), [&](const char* key) { return item.key() == key; })) {
            error = pointer + "/" + item.key() + ": unknown field";
            return false;
        }
    }
    return true;
}

const nlohmann::json* ArrayAt(const nlohmann::json& object, const std::string& key,
                              const std::string& pointer, std::string& error) {
    // A missing array reads as an empty one. It is static because the function returns a pointer,
    // which must outlive the call; null is kept for the error case.
    static const nlohmann::json empty = nlohmann::json::array();
    const auto found = object.find(key);
    if (found == object.end()) {
        return &empty;
    }
    if (!found->is_array()) {
        error = pointer + "/" + key + ": an array is required";
        return nullptr;
    }
    return &*found;
}

bool ParseSpan(const nlohmann::json& span, const std::string& pointer, const std::string& binding,
               double duration, TimelineAsset& out, std::string& error) {
    double start = 0.0;
    double end = 0.0;
    // Both times are limited by the timeline's duration, so no parsed span reaches past the end.
    if (!ReadTime(span, "start", pointer, duration, start, error) ||
        !ReadTime(span, "end", pointer, duration, end, error)) {
        return false;
    }
    // Equal times are refused too: the end of a span is exclusive when played, so a span from 2 to
    // 2 would cover nothing.
    if (end <= start) {
        error = pointer + "/end: must come after start";
        return false;
    }
    out.AddSpan(binding, start, end);
    return true;
}

bool ParseTrack(const nlohmann::json& track, const std::string& pointer, double duration, TimelineAsset& out,
                std::string& error) {
    // The kind is not known yet, so the members of both kinds are accepted here.
    if (!OnlyKeys(track, {"kind", "binding", "clips", "shots"}, pointer, error)) {
        return false;
    }
    std::string kind;
    if (!ReadName(track, "kind", pointer, kind, error)) {
        return false;
    }
    if (kind == "activation") {
        std::string binding;
        const nlohmann::json* clips = nullptr;
        // The binding belongs to the track, so all its clips switch the same object. A track
        // without clips is valid and adds no spans.
        if (!ReadName(track, "binding", pointer, binding, error) ||
            (clips = ArrayAt(track, "clips", pointer, error)) == nullptr) {
            return false;
        }
        for (std::size_t i = 0; i < clips->size(); ++i) {
            const std::string at = pointer + "/clips/" + std::to_string(i);
            if (!OnlyKeys((*clips)[i], {"start", "end"}, at, error) ||
                !ParseSpan((*clips)[i], at, binding, duration, out, error)) {
                return false;
            }
        }
        return true;
    }
    if (kind == "camera") {
        const nlohmann::json* shots = ArrayAt(track, "shots", pointer, error);
        if (shots == nullptr) {
            return false;
        }
        // Here each shot names its own camera, and that name becomes the span's binding. Shots
        // 0..3 on "wide" and 3..5 on "close" give two spans that hand over at 3.
        for (std::size_t i = 0; i < shots->size(); ++i) {
            const std::string at = pointer + "/shots/" + std::to_string(i);
            std::string camera;
            if (!OnlyKeys((*shots)[i], {"camera", "start", "end"}, at, error) ||
                !ReadName((*shots)[i], "camera", at, camera, error) ||
                !ParseSpan((*shots)[i], at, camera, duration, out, error)) {
                return false;
            }
        }
        return true;
    }
    error = pointer + "/kind: \"" + kind + "\" is not a track kind (activation, camera)";
    return false;
}

} // namespace

TimelineAsset::TimelineAsset(std::string name, double duration)
    : name_(std::move(name)), duration_(duration) {}

// Stores the span unchecked, in the order added; ParseSpan has tested the times of parsed ones.
// Overlapping spans are allowed.
void TimelineAsset::AddSpan(std::string binding, double start, double end) {
    spans_.push_back(Span{std::move(binding), start, end});
}

void TimelineAsset::AddMarker(std::string signal, double time) {
    // Finds the first marker strictly later than the new one, so markers with equal times keep the
    // order they were added in. With markers at 1, 3 and 3, a new one at 2 goes before both 3s and
    // another at 3 goes last. PlayableDirector stops at the first marker that is too late and
    // depends on this order.
    const auto later = std::upper_bound(markers_.begin(), markers_.end(), time,
                                        [](double t, const Marker& marker) { return t < marker.time; });
    markers_.insert(later, Marker{std::move(signal), time});
}

bool TimelineAsset::Parse(std::string name, const nlohmann::json& document, TimelineAsset& out,
                          std::string& error) {
    if (!OnlyKeys(document, {"duration", "tracks", "signals"}, "", error)) {
        return false;
    }
    double duration = 0.0;
    // The duration is read first because it is the upper limit for every time in the tracks and
    // signals. It may itself be at most 3600 seconds.
    if (!ReadTime(document, "duration", "", 3600.0, duration, error)) {
        return false;
    }
    // ReadTime accepts 0, which is a valid start or marker time but not a valid length.
    if (duration <= 0.0) {
        error = "/duration: must be more than 0";
        return false;
    }
    // Everything is collected in a local asset and moved to the result at the very end, so a
    // document that fails halfway leaves the caller's asset unchanged.
    TimelineAsset asset(std::move(name), duration);
    const nlohmann::json* tracks = ArrayAt(document, "tracks", "", error);
    // The signals are looked up only if the tracks were fine, which keeps the first error message
    // and lets one null test cover both.
    const nlohmann::json* signals = tracks != nullptr ? ArrayAt(document, "signals", "", error) : nullptr;
    if (signals == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < tracks->size(); ++i) {
        if (!ParseTrack((*tracks)[i], "/tracks/" + std::to_string(i), duration, asset, error)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < signals->size(); ++i) {
        const std::string at = "/signals/" + std::to_string(i);
        std::string signal;
        double time = 0.0;
        if (!OnlyKeys((*signals)[i], {"signal", "time"}, at, error) ||
            !ReadName((*signals)[i], "signal", at, signal, error) ||
            !ReadTime((*signals)[i], "time", at, duration, time, error)) {
            return false;
        }
        // Signals may be listed in any order in the document; AddMarker puts each in its place.
        asset.AddMarker(std::move(signal), time);
    }
    out = std::move(asset);
    return true;
}
