/*
 * Reads each clip description in a folder, parses it into a SynthDescription and registers the
 * result under the name the description gives. Problems are gathered while the loop goes on, so
 * good clips are registered even when Load returns false.
 */
#include "engine/audio/AudioClipCatalog.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/SynthDescription.h"
#include "engine/sceneio/DataFile.h"

bool AudioClipCatalog::Load(const std::filesystem::path& folder, AudioClipLibrary& library, bool withSamples,
                            std::string& error) {
    std::error_code code;
    // A missing folder is a failure here, unlike in AnimatorControllerCatalog. The error_code
    // overload reports file system errors without throwing.
    if (!std::filesystem::is_directory(folder, code)) {
        error = "no audio folder " + folder.string();
        return false;
    }
    std::string problems;
    for (const auto& file : DataFile::JsonFilesIn(folder)) {
        // Only regular files of bounded size are read: a pipe named *.json must not hang the start.
        std::string text, why;
        if (!DataFile::ReadText(file, "the clip description", text, why)) {
            problems += (problems.empty() ? "" : "\n") + why;
            continue;
        }
        // With exceptions switched off, malformed text gives a discarded value, which is tested
        // below.
        nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        SynthDescription description;
        if (json.is_discarded()) {
            why = "malformed JSON";
        } else if (SynthDescription::Parse(json, description, why)) {
            if (withSamples) {
                // The samples are registered as a single channel, so the clip's length is their
                // count divided by kSampleRate.
                auto samples =
                    std::make_shared<const std::vector<float>>(description.Synthesize(kSampleRate));
                library.Register(
                    std::make_shared<const AudioClip>(description.name, samples, kSampleRate, 1));
            } else {
                library.Register(description.name, description.LengthSeconds());
            }
            continue;
        }
        problems += (problems.empty() ? "" : "\n") + file.string() + ": " + why;
    }
    error = problems;
    return problems.empty();
}
