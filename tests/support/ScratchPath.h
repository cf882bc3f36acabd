#pragma once
// ScratchPath: a path in the temp folder unique to the running test, for files a test writes.
// Parameterised test names hold slashes; they become dashes so the path stays one entry. The
// process id keeps test binaries that run at once (two builds, two checkouts) apart.

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

inline std::filesystem::path ScratchPath(const std::string& prefix, const std::string& suffix = "") {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" +
                       test->name() + suffix;
    std::replace(name.begin(), name.end(), '/', '-');
    return std::filesystem::temp_directory_path() / name;
}
