/*
 * Turns a JSON description into voices of notes and renders them to samples. Parse checks the
 * input and converts note names to frequencies through NoteFrequency; Synthesize then sizes its
 * buffer with LengthSeconds and adds the voices into it one after another, each from the start.
 * LengthSeconds and Synthesize divide by bpm, so it must be above 0, which Parse ensures.
 */
#include "engine/audio/SynthDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace {

constexpr float kPi = 3.14159265358979f;

bool ParseWave(const std::string& name, SynthVoice::Wave& out) {
    static const std::pair<const char*, SynthVoice::Wave> waves[] = {{"sine", SynthVoice::Wave::Sine},
                                                                     {"square", SynthVoice::Wave::Square},
                                                                     {"triangle", SynthVoice::Wave::Triangle},
                                                                     {"saw", SynthVoice::Wave::Saw},
                                                                     {"noise", SynthVoice::Wave::Noise}};
    for (const auto& [waveName, wave] : waves) {
        if (name == waveName) {
            out = wave;
            return true;
        }
    }
    return false;
}

// phase is the position within one cycle, from 0 up to but not including 1. Noise ignores it and
// steps the caller's generator state instead, so successive calls must pass the same variable.
float Oscillate(SynthVoice::Wave wave, float phase, std::uint32_t& noise) {
    switch (wave) {
    case SynthVoice::Wave::Sine:
        return std::sin(2 * kPi * phase);
    case SynthVoice::Wave::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case SynthVoice::Wave::Triangle:
        return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case SynthVoice::Wave::Saw:
        return 2.0f * phase - 1.0f;
    case SynthVoice::Wave::Noise:
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits give 0 to 2^24 - 1; dividing by 2^23 and taking 1 away maps them to -1
        // up to just below 1.
        return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0;
}

} // namespace

float SynthDescription::NoteFrequency(const std::string& note) {
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        return 0;
    }
    int semitone = semitones[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    // One digit must be left and must end the name, so "A#" and "A10" give 0.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') {
        return 0;
    }
    const int octave = note[i] - '0';
    // Semitones from A4, with octaves starting at C. For Bb3, B is 11 and the flat makes it 10, so
    // (3 - 4) * 12 + 10 - 9 = -11, about 233.1 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

// Voices are appended to out as they pass, so out should come in without any, and after a failure
// it may hold those before the bad one.
bool SynthDescription::Parse(const nlohmann::json& json, SynthDescription& out, std::string& error) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
        error = "a clip needs a \"name\" (text)";
        return false;
    }
    out.name = json["name"].get<std::string>();
    out.bpm = json.value("bpm", 120.0f);
    if (!(out.bpm > 0)) {
        error = out.name + ": bpm must be above 0";
        return false;
    }
    if (!json.contains("voices") || !json["voices"].is_array() || json["voices"].empty()) {
        error = out.name + ": \"voices\" must be a non-empty array";
        return false;
    }
    for (std::size_t v = 0; v < json["voices"].size(); ++v) {
        const nlohmann::json& voiceJson = json["voices"][v];
        const std::string where = out.name + ": voices[" + std::to_string(v) + "]";
        SynthVoice voice;
        if (!voiceJson.is_object() || !ParseWave(voiceJson.value("wave", std::string("sine")), voice.wave)) {
            error = where + ": wave must be sine, square, triangle, saw or noise";
            return false;
        }
        voice.volume = voiceJson.value("volume", 0.3f);
        std::istringstream notes(voiceJson.value("notes", std::string()));
        for (std::string token; notes >> token;) {
            const std::size_t colon = token.find(':');
            SynthNote note;
            const std::string pitch = token.substr(0, colon);
            if (pitch != "R") {
                note.frequency = NoteFrequency(pitch);
                if (note.frequency == 0) {
                    error = where + ": '" + token + "' is not a note (like A4, F#2, Bb3 or R for a rest)";
                    return false;
                }
            }
            if (colon != std::string::npos) {
                char* end = nullptr;
                note.beats = std::strtof(token.c_str() + colon + 1, &end);
                // Text after the number, as in "1x", fails the first test; an empty length reads
                // as 0 and fails the second, as does NaN.
                if (*end != '\0' || !(note.beats > 0)) {
                    error = where + ": '" + token + "' has a bad length in beats";
                    return false;
                }
            }
            voice.notes.push_back(note);
        }
        if (voice.notes.empty()) {
            error = where + ": no notes";
            return false;
        }
        out.voices.push_back(std::move(voice));
    }
    return true;
}

float SynthDescription::LengthSeconds() const {
    float longest = 0;
    for (const SynthVoice& voice : voices) {
        float beats = 0;
        for (const SynthNote& note : voice.notes) {
            beats += note.beats;
        }
        longest = std::max(longest, beats * 60.0f / bpm);
    }
    return longest;
}

std::vector<float> SynthDescription::Synthesize(int sampleRate) const {
    std::vector<float> samples(static_cast<std::size_t>(LengthSeconds() * static_cast<float>(sampleRate)),
                               0.0f);
    const float secondsPerBeat = 60.0f / bpm;
    // A fixed start value, shared by the voices, so the same description gives the same noise on
    // each call.
    std::uint32_t noise = 12345;
    for (const SynthVoice& voice : voices) {
        std::size_t at = 0;
        for (const SynthNote& note : voice.notes) {
            const auto count =
                static_cast<std::size_t>(note.beats * secondsPerBeat * static_cast<float>(sampleRate));
            const float attack = 0.01f * static_cast<float>(sampleRate);
            const float release = 0.06f * static_cast<float>(sampleRate);
            float phase = 0;
            // Note lengths and the buffer length are cut to whole samples separately, so the bound
            // on at + i guards against rounding differences.
            for (std::size_t i = 0; i < count && at + i < samples.size(); ++i) {
                // A rest adds nothing, but at still moves past it below.
                if (note.frequency <= 0) {
                    break;
                }
                const float fi = static_cast<float>(i);
                // Rises over 0.01 s and falls over the last 0.06 s, so a note does not click at
                // its edges. At 44100 Hz a note of 0.5 s has 22050 samples: the level reaches 1 at
                // sample 441 and falls after sample 19404.
                const float envelope =
                    std::min({1.0f, fi / attack, (static_cast<float>(count) - fi) / release});
                samples[at + i] += voice.volume * envelope * Oscillate(voice.wave, phase, noise);
                phase += note.frequency / static_cast<float>(sampleRate);
                // Keeps the phase within the one cycle that Oscillate expects.
                phase -= std::floor(phase);
            }
            at += count;
        }
    }
    for (float& sample : samples) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return samples;
}
