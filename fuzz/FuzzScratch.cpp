/*
 * Gives a fuzz target a folder of its own under the system temp directory and hands out paths in
 * it, clearing whatever an earlier input left under the same name. The constructor makes the
 * folder and turns off the log's stderr sink.
 */
#include "fuzz/FuzzScratch.h"

#include "engine/core/Log.h"

#include <fstream>
#include <string>
#include <unistd.h>

// The process ID keeps parallel runs apart: target "links" in process 4711 gets
// sandline-fuzz-links-4711.
FuzzScratch::FuzzScratch(std::string_view target)
    : folder_(std::filesystem::temp_directory_path() /
              ("sandline-fuzz-" + std::string(target) + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    Log::SetStderrSink(false);
}

std::filesystem::path FuzzScratch::Write(std::string_view name, const std::uint8_t* data,
                                         std::size_t size) const {
    const std::filesystem::path file = folder_ / name;
    std::error_code ignored;
    std::filesystem::remove_all(file, ignored); // an input may have left a folder or a link here
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // A null `data` with size 0 leaves an empty file, which the scene fuzzer relies on for its
    // first file.
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

std::filesystem::path FuzzScratch::FreshFolder(std::string_view name) const {
    const std::filesystem::path folder = folder_ / name;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

void FuzzScratch::ForgetLog() {
    Log::ClearHistory();
}

std::filesystem::path FuzzScratch::Assets() {
    return SANDLINE_ASSETS_DIR;
}
