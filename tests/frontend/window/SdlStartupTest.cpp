/*
 * Checks how a description of the host becomes a yes or no for display and for sound, and a choice
 * of video drivers for SDL. The description holds strings for the display, runtime folder, drivers
 * and sound server, plus a folder of sound devices. The parameterised test builds a scratch folder
 * tree, adds at most one file to each part and asks both questions of the same host, so a sign of
 * one kind must not count for the other.
 */
#ifdef SANDLINE_HAS_FRONTEND

// The signs of a display and a sound device the window looks for before starting SDL.

#include "frontend/window/SdlStartup.h"

#include "tests/support/ScratchPath.h"

#include <fstream>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct HostCase {
    const char* name;
    SdlStartup::Host host;   // a runtimeDir of "RUNTIME" is the scratch runtime folder below
    const char* runtimeFile; // made in the runtime folder first, if any
    const char* soundCard;   // made in the scratch sound-card folder first, if any
    bool display;
    bool sound;
};

void PrintTo(const HostCase& c, std::ostream* out) {
    *out << c.name;
}

class SdlStartupTest : public ::testing::TestWithParam<HostCase> {
protected:
    // Without this, a device file made for one case could pass as a sound card in a later one that
    // uses the same folder.
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_ = ScratchPath("sdl-startup");
};

TEST_P(SdlStartupTest, FindsADisplayAndASoundDeviceOnlyWhereTheirSignsAre) {
    const HostCase& c = GetParam();
    SdlStartup::Host host = c.host;
    // The pulse folder exists in every case, so it must not count as sound by itself. It has to be
    // made before the files, because an output stream does not create missing folders.
    std::filesystem::create_directories(root_ / "runtime" / "pulse");
    std::filesystem::create_directories(root_ / "snd");
    // The case table is built before a fixture exists, so it carries a marker word and the real
    // path is filled in here.
    if (host.runtimeDir == "RUNTIME") {
        host.runtimeDir = (root_ / "runtime").string();
    }
    if (c.runtimeFile != nullptr) {
        // The temporary stream closes at the end of the statement and leaves an empty ordinary
        // file, which is enough to stand in for a socket.
        std::ofstream(root_ / "runtime" / c.runtimeFile) << "";
    }
    if (c.soundCard != nullptr) {
        std::ofstream(root_ / "snd" / c.soundCard) << "";
    }
    // Set in every case, so the sound devices of the machine running the tests do not affect the
    // result.
    host.soundCards = root_ / "snd";
    EXPECT_EQ(SdlStartup::HasDisplay(host), c.display);
    EXPECT_EQ(SdlStartup::HasSound(host), c.sound);
}

TEST(SdlStartupDriverTest, WithoutARuntimeFolderOnlyXIsTriedUnlessADriverWasAskedFor) {
    SdlStartup::Host host;
    host.display = ":0";
    EXPECT_STREQ(SdlStartup::VideoDrivers(host), "x11");
    // The same host is changed step by step. Null means no driver is imposed: here because one was
    // asked for, and below because a runtime folder is set.
    host.videoDriver = "wayland";
    EXPECT_EQ(SdlStartup::VideoDrivers(host), nullptr);
    host.videoDriver = "";
    host.runtimeDir = "/run/user/1000";
    EXPECT_EQ(SdlStartup::VideoDrivers(host), nullptr);
}

SdlStartup::Host Host(const char* display, const char* wayland, const char* runtime, const char* video = "",
                      const char* audio = "", const char* pulse = "") {
    // The sound-card folder is not set here, because the test points it at its scratch folder.
    SdlStartup::Host host;
    host.display = display;
    host.waylandDisplay = wayland;
    host.runtimeDir = runtime;
    host.videoDriver = video;
    host.audioDriver = audio;
    host.pulseServer = pulse;
    return host;
}

// With no Wayland name given, a file called wayland-0 is enough, but a name whose socket is absent
// gives no display. The final p in an ALSA device name marks playback, so pcmC0D0p counts as sound
// and controlC0 does not.
INSTANTIATE_TEST_SUITE_P(
    Hosts, SdlStartupTest,
    ::testing::Values(
        HostCase{"NothingAtAll", Host("", "", ""), nullptr, nullptr, false, false},
        HostCase{"XDisplayWithoutRuntimeFolder", Host(":0", "", ""), nullptr, nullptr, true, false},
        HostCase{"WaylandSocketInTheRuntimeFolder", Host("", "", "RUNTIME"), "wayland-0", nullptr, true,
                 false},
        HostCase{"WaylandNamedButItsSocketMissing", Host("", "wayland-1", "RUNTIME"), nullptr, nullptr, false,
                 false},
        HostCase{"AskedDriversAreTrusted", Host("", "", "", "dummy", "dummy"), nullptr, nullptr, true, true},
        HostCase{"PulseSocket", Host(":0", "", "RUNTIME"), "pulse/native", nullptr, true, true},
        HostCase{"PipewireSocket", Host(":0", "", "RUNTIME"), "pipewire-0", nullptr, true, true},
        HostCase{"RemotePulseServer", Host(":0", "", "", "", "", "tcp:host"), nullptr, nullptr, true, true},
        HostCase{"AlsaPlaybackDevice", Host(":0", "", ""), nullptr, "pcmC0D0p", true, true},
        HostCase{"OnlyTheAlsaControlDevice", Host(":0", "", ""), nullptr, "controlC0", true, false}),
    [](const ::testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

} // namespace

#endif
