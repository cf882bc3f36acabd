#pragma once
// SynthDescription: a clip described as music rather than stored as samples: a tempo and voices,
// each a waveform, a volume and a line of notes ("C4:1 E4:0.5 R:1 G#3:2": pitch or R for a rest,
// then its length in beats). Parsing checks everything; Synthesize renders mono samples.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct SynthNote {
    float frequency = 0; // 0: a rest
    float beats = 1;
};

struct SynthVoice {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    Wave wave = Wave::Sine;
    float volume = 0.3f;
    std::vector<SynthNote> notes;
};

struct SynthDescription {
    std::string name;
    float bpm = 120;
    std::vector<SynthVoice> voices;

    /// False with `error` saying what is wrong (and where) when the description is bad.
    static bool Parse(const nlohmann::json& json, SynthDescription& out, std::string& error);
    /// The longest voice, in seconds.
    float LengthSeconds() const;
    std::vector<float> Synthesize(int sampleRate) const;
    /// A note name such as "A4" or "F#2" as a frequency; 0 when it is not one.
    static float NoteFrequency(const std::string& note);
};
