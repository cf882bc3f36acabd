// Fuzz target: assets/config/links.json, the three store and web links read at start-up.

#include "fuzz/FuzzScratch.h"
#include "game/shell/SharedPref.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzScratch scratch("links");
    std::string error;
    Varek::SharedPref::LoadLinks(scratch.Write("links.json", data, size), error);
    FuzzScratch::ForgetLog();
    return 0;
}
