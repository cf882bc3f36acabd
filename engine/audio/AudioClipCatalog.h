#pragma once
// AudioClipCatalog: loads every clip description in a folder (assets/audio/*.json) into the
// engine's clip library. Headless runs need only the lengths; the window asks for samples too.

#include <filesystem>
#include <string>

class AudioClipLibrary;

class AudioClipCatalog {
public:
    static constexpr int kSampleRate = 22050;

    /// False with every problem (file and reason, one per line) when a description is bad.
    static bool Load(const std::filesystem::path& folder, AudioClipLibrary& library, bool withSamples,
                     std::string& error);
};
