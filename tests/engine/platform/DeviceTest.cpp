/*
 * Checks three small duties of a Device: formatting and parsing through its current culture,
 * remembering which keys went down in this frame, and the mapping between platform names and
 * values. The culture and key tests walk one device through successive states, so the order of
 * their lines matters.
 */
#include "engine/platform/Device.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>

using namespace std::chrono;

namespace {

TEST(Device, TheCultureIsEnUsUntilSetAndUnknownNamesChangeNothing) {
    Device device;
    const sys_seconds evening = sys_days{year{2026} / 12 / 22} + hours{21} + minutes{5} + seconds{3};

    EXPECT_EQ(device.FormatGeneralDateTime(evening), "12/22/2026 9:05:03 PM");
    EXPECT_FALSE(device.SetCulture("xx-XX"));
    // A failed SetCulture must leave the culture that was in use, not fall back to another.
    EXPECT_EQ(device.Culture().Name(), "en-US");
    EXPECT_TRUE(device.SetCulture("de-de"));
    EXPECT_EQ(device.FormatGeneralDateTime(evening), "22.12.2026 21:05:03");
    EXPECT_EQ(device.TryParseDateTime("22.12.2026 21:05:03"), evening);
    // Parsing follows the culture too: this text would be read under en-US but has the wrong
    // separator for de-DE.
    EXPECT_EQ(device.TryParseDateTime("12/22/2026"), std::nullopt);
}

TEST(Device, KeysAreDownOnlyForTheFrameTheyWentDownIn) {
    Device device;
    device.SetKeyDown("space");
    // Reporting a key twice in one frame is allowed, and a single clear must still remove it.
    device.SetKeyDown("space");
    device.SetKeyDown("Escape");

    EXPECT_TRUE(device.GetKeyDown("space"));
    EXPECT_TRUE(device.GetKeyDown("SPACE"));
    EXPECT_TRUE(device.GetKeyDown("escape"));
    EXPECT_FALSE(device.GetKeyDown("a"));

    device.ClearFrameKeys();
    EXPECT_FALSE(device.GetKeyDown("space"));
    EXPECT_FALSE(device.GetKeyDown("escape"));

    device.SetKeyDown("a"); // reuses the first slot of the last frame
    EXPECT_TRUE(device.GetKeyDown("a"));
    // Names from the last frame may linger in reused slots, but they must not match again.
    EXPECT_FALSE(device.GetKeyDown("space"));
    EXPECT_FALSE(device.GetKeyDown("escape"));
}

TEST(Device, PlatformNamesParseIgnoringCase) {
    struct Case {
        const char* name;
        std::optional<RuntimePlatform> platform;
    };
    const Case cases[] = {
        {"desktop", RuntimePlatform::Desktop},
        {"Android", RuntimePlatform::Android},
        {"IOS", RuntimePlatform::IPhonePlayer},
        {"iphone", std::nullopt},
        {"", std::nullopt},
        {"android ", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRuntimePlatform(c.name), c.platform) << '"' << c.name << '"';
        if (c.platform) {
            // Where a name is known, the name written for its value must parse back to that same
            // value.
            EXPECT_EQ(ParseRuntimePlatform(RuntimePlatformName(*c.platform)), c.platform);
        }
    }
}

} // namespace
