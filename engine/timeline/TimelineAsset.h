#pragma once
// TimelineAsset: one cutscene as data (assets/timelines/NAME.json, docs/timeline-format.md): its
// duration, the spans during which bound objects are switched on (activation tracks and camera
// shots alike: a shot switches its camera on, and the camera rig shows the latest one), and the
// named signals fired as the play head passes them. Bindings are names that a PlayableDirector
// maps to scene objects, so one asset can play on any rig that supplies them.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class TimelineAsset {
public:
    /// A bound object is active from `start` (included) to `end` (excluded).
    struct Span {
        std::string binding;
        double start = 0.0;
        double end = 0.0;
    };
    /// Fired once when the play head reaches `time`.
    struct Marker {
        std::string signal;
        double time = 0.0;
    };

    TimelineAsset(std::string name, double duration);

    /// False with "pointer: reason" in `error` when the document is not a valid timeline.
    static bool Parse(std::string name, const nlohmann::json& document, TimelineAsset& out,
                      std::string& error);

    const std::string& name() const { return name_; }
    double duration() const { return duration_; }
    const std::vector<Span>& spans() const { return spans_; }
    /// In time order.
    const std::vector<Marker>& markers() const { return markers_; }

    void AddSpan(std::string binding, double start, double end);
    void AddMarker(std::string signal, double time);

private:
    std::string name_;
    double duration_ = 0.0;
    std::vector<Span> spans_;
    std::vector<Marker> markers_;
};
