#pragma once
// StoreWriteStream: a seeded stream of preference-store writes as the game makes them, for kill
// tests. Each step is a single write (an int, a float kept as its shortest text, a text, a
// deletion) through PlayerPrefs or straight to the store, a batch of writes that belong together
// (a car purchase's four keys, or a few keys, sometimes with a nested batch inside), or a
// checkpoint of the write-ahead log. The same seed always gives the same steps, so a parent can
// replay what a killed child was doing from the count of steps it acknowledged.
//
// StoreContent is what the store should hold: every key with its int or text. Apply() works out
// what a step does to it without touching a store; Run() makes the step on the running engine's
// store.

#include "engine/platform/PreferenceStore.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace kill_tests {

using StoredValue = std::variant<int, std::string>;
using StoreContent = std::map<std::string, StoredValue>;

class StoreWriteStream {
public:
    struct Write {
        std::string key;
        std::optional<StoredValue> value; // none: the key is deleted
    };
    struct Step {
        enum class Kind { Single, Batch, Checkpoint };
        Kind kind = Kind::Single;
        std::vector<Write> writes;
        bool throughPlayerPrefs = true; // else straight to the PreferenceStore
        std::size_t nestedFrom = 0;     // a batch's writes from here on go in an inner batch (0: none)
    };

    explicit StoreWriteStream(std::uint64_t seed) : random_(seed) {}

    Step Next();

    /// The content after the step.
    static StoreContent Apply(StoreContent content, const Step& step);
    /// Makes the step on PlatformService::Get().prefs(); returns once it is committed.
    static void Run(const Step& step);
    /// The store's entries as content.
    static StoreContent Read(const PreferenceStore& store);
    /// One line for a failure message: the keys and values of a step.
    static std::string Describe(const Step& step);
    static std::string Describe(const StoreContent& content);

private:
    int Pick(int low, int high);
    template <std::size_t N>
    const char* Any(const std::array<const char*, N>& choices);
    Write RandomWrite();
    std::string RandomText();
    std::vector<Write> Purchase();

    std::mt19937_64 random_;
};

} // namespace kill_tests
