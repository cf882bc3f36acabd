/*
 * Checks which links a Device agrees to open, what it records and logs, and how it hands a link to
 * the configured opener program. The refusal and failure tests name an opener that does not exist,
 * while the hand-over test runs a real child process and reads its output through a pipe. Log
 * checks count lines, so the captured history must be empty before the step they judge.
 */
#include "engine/platform/Device.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

class DeviceLinkTest : public ::testing::Test {
protected:
    void SetUp() override { platform_tests::StartLogCapture(); }
};

// Opens the link with the opener's stdout on a pipe and returns what the opener printed; the
// read ends when the opener exits, so no waiting on time is needed.
std::string OpenAndCaptureOutput(Device& device, const std::string& url, bool& opened) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    // Text still buffered from earlier output could otherwise be flushed into the pipe and be
    // taken for the opener's.
    std::fflush(stdout);
    const int savedStdout = dup(STDOUT_FILENO);
    dup2(fds[1], STDOUT_FILENO);
    // The read loop sees the end only when no write end is left open, so the spare copy goes now
    // and the one on stdout goes when stdout is restored.
    close(fds[1]);
    opened = device.OpenURL(url);
    // Must come before the read loop: this replaces the last write end held by this process,
    // without which the loop would block forever.
    dup2(savedStdout, STDOUT_FILENO);
    close(savedStdout);

    std::string output;
    char buffer[256];
    ssize_t count = 0;
    while ((count = read(fds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(count));
    }
    close(fds[0]);
    return output;
}

TEST_F(DeviceLinkTest, RefusesLinksThatAreNotWebOrMailLinks) {
    // The last entry needs its explicit length of 21, which is 19 characters of link, a NUL and an
    // x. Without it the string would stop at the NUL and be an acceptable link.
    const std::string refused[] = {
        "",
        "/etc/passwd",
        "file:///etc/passwd",
        "-x",
        "--help",
        "javascript:alert(1)",
        "ftp://example.com",
        "httpx://example.com",
        "http:example.com",
        "https:",
        "https://",
        "https:///etc/passwd",
        "mailto:",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com\n--help",
        std::string("https://example.com\0x", 21),
    };
    for (const std::string& url : refused) {
        // Cleared for each link, since exactly one warning is expected per refusal.
        platform_tests::StartLogCapture();
        Device device;
        device.SetLinkOpener({"/nonexistent/sandline-opener"}); // any start attempt would be logged

        EXPECT_FALSE(device.OpenURL(url)) << '"' << url << '"';
        EXPECT_THAT(device.OpenedUrls(), IsEmpty()) << '"' << url << '"';
        const auto warnings = platform_tests::LoggedLines(LogLevel::Warning, "Device");
        ASSERT_EQ(warnings.size(), 1u) << '"' << url << '"';
        EXPECT_THAT(warnings[0].message, HasSubstr("refused"));
        // One refused link contains a line break, which must not split the log entry in two.
        EXPECT_EQ(warnings[0].message.find('\n'), std::string::npos);
    }
}

TEST_F(DeviceLinkTest, RecordsAcceptedLinksInOrderWithoutAnOpener) {
    Device device;

    EXPECT_TRUE(device.OpenURL("https://example.com"));
    EXPECT_TRUE(device.OpenURL("http://example.com/path?q=1#top"));
    EXPECT_TRUE(device.OpenURL("HTTPS://Example.com"));
    EXPECT_TRUE(device.OpenURL("mailto:driver@example.com"));

    // The scheme is matched without regard to case, yet the link is recorded exactly as it was
    // given.
    EXPECT_THAT(device.OpenedUrls(), ElementsAre("https://example.com", "http://example.com/path?q=1#top",
                                                 "HTTPS://Example.com", "mailto:driver@example.com"));
    EXPECT_THAT(platform_tests::LoggedLines(LogLevel::Warning, "Device"), IsEmpty());
}

TEST_F(DeviceLinkTest, TheOpenerGetsTheLinkAsOneArgumentUntouchedByAnyShell) {
    Device device;
    // The opener prints its argument count and the link; a shell between us and it would have
    // split, expanded or run parts of this link.
    device.SetLinkOpener({"sh", "-c", "printf '%s|%s' \"$#\" \"$1\"", "opener"});
    const std::string url = "https://example.com/a?x=1&y=$(echo${IFS}run);z|'q'`id`*";

    bool opened = false;
    const std::string output = OpenAndCaptureOutput(device, url, opened);

    EXPECT_TRUE(opened);
    // For sh -c, the word after the script becomes $0 and the appended link becomes $1, so a count
    // of 1 means that the link arrived in one piece.
    EXPECT_EQ(output, "1|" + url);
    EXPECT_THAT(device.OpenedUrls(), ElementsAre(url));
}

TEST_F(DeviceLinkTest, AnOpenerThatCannotStartIsReported) {
    Device device;
    device.SetLinkOpener({"/nonexistent/sandline-opener"});

    // This link is acceptable by itself, so false can only come from the failed start.
    EXPECT_FALSE(device.OpenURL("https://example.com"));

    const auto warnings = platform_tests::LoggedLines(LogLevel::Warning, "Device");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0].message, HasSubstr("/nonexistent/sandline-opener"));
}

} // namespace
