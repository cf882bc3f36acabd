#pragma once
// FuzzScratch: the files one fuzz target writes its inputs to, in a temp folder of its own
// process (fuzzers run in parallel and in forks). It also keeps the log quiet and bounded: a
// fuzzer runs millions of inputs, and the log's history would grow with each of them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

class FuzzScratch {
public:
    explicit FuzzScratch(std::string_view target);

    /// Writes the input to `name` in the scratch folder, replacing what was there.
    std::filesystem::path Write(std::string_view name, const std::uint8_t* data, std::size_t size) const;
    /// An empty folder `name` inside the scratch folder (a data folder per input).
    std::filesystem::path FreshFolder(std::string_view name) const;
    /// Drops what the log kept of the last input.
    static void ForgetLog();
    /// The game's shipped assets, as this build was made from them.
    static std::filesystem::path Assets();

private:
    std::filesystem::path folder_;
};
