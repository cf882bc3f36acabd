/*
 * Checks the text of the main menu's countdown, which drops fractions of a second and doesn't cap
 * the minutes.
 */
#include "game/shell/MainMenu.h"

#include <gtest/gtest.h>

namespace {

TEST(MainMenuCountdown, FormatsWholeMinutesAndSecondsWithTwoDigitsEach) {
    // Fractions are cut, not rounded: 599.98 becomes 599 s, or 9 * 60 + 59, so "09:59". Two digits
    // are a minimum width, as "100:00" shows.
    const std::pair<float, const char*> cases[] = {{600.0f, "10:00"},
                                                   {599.98f, "09:59"},
                                                   {61.7f, "01:01"},
                                                   {0.4f, "00:00"},
                                                   {6000.0f, "100:00"},
                                                   // 2^32 minutes: more than any 32-bit count holds.
                                                   {257698037760.0f, "4294967296:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(Varek::MainMenu::FormatSecondsToTime(seconds), text) << seconds;
    }
}

} // namespace
