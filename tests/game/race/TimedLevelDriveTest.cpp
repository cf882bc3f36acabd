// Every shipped timed level is a real drive: the autopilot in car 0 (the slowest car) takes it
// from the objective to the finish line within its time limit, with the level's traffic and
// police on the road, and the complete panel pays its reward.

#include "tests/support/ShippedScenario.h"

#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What each level pays, in play order.
constexpr int kRewards[] = {1000, 550, 800, 1200, 1500, 2500};
constexpr int kShippedLevels = static_cast<int>(std::size(kRewards));

class ShippedTimedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedTimedLevelTest, TheAutopilotInTheSlowestCarFinishesItInTimeAndIsPaid) {
    const int level = GetParam();
    const std::string script = "pref SelectedLevel " + std::to_string(level) + R"(
pref SelectedCar 0
wait-until scene MainMenu within 6
set ModeManager.currentmode NewRace
call @/LoadingScreen.LoadScene "Gameplay"
wait-until scene Gameplay within 5
wait-until active NewModeGameManager.objPanel within 2
frames 10
click @/TimedModeRoot/TimedUi/ObjectivePanel/Card/StartButton
call CashSystem.CashAmount
mark CashSystem.cashamount
autopilot on
wait-until active NewModeGameManager.completePanel within 100
expect no-log "[error]"
expect inactive NewModeGameManager.revivePanel
expect value NewModeGameManager.currentLevelModel.timerScript.time > 5
expect change CashSystem.cashamount )" +
                               std::to_string(kRewards[level]) + "\n";
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    ShippedScenario run("sandline-timed-level-" + std::to_string(level));
    EXPECT_EQ(run.Run(lines, "level" + std::to_string(level) + ".scn"), 0) << run.output();
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedTimedLevelTest, ::testing::Range(0, kShippedLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
