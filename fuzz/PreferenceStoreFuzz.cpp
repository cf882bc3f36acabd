// Fuzz target: whatever bytes a player's disk holds as prefs.sqlite. Opening must give a usable
// store (the file's own, or a fresh one after moving a bad file aside) that takes a write and
// reads it back.

#include "engine/platform/PreferenceStore.h"
#include "fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzScratch scratch("store");
    const std::filesystem::path folder = scratch.FreshFolder("data");
    const std::filesystem::path file = folder / "prefs.sqlite";
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        if (out == nullptr) {
            return 0;
        }
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    PreferenceStore store(file);
    for (const PreferenceStore::Entry& entry : store.Entries()) {
        (void)store.HasKey(entry.key);
        (void)store.GetString(entry.key, "");
        (void)store.GetInt(entry.key, 0);
    }
    store.SetInt("FuzzCheck", 7);
    if (store.GetInt("FuzzCheck", 0) != 7) {
        std::fprintf(stderr, "store fuzzer: a write to the opened store did not read back\n");
        std::abort();
    }
    FuzzScratch::ForgetLog();
    return 0;
}
