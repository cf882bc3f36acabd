/*
 * Gives each cutscene a number that a trigger can hold and that TimelineManager casts to int to
 * index its list. Changing a value here without moving the list entry, or the reverse, makes a
 * different cutscene play.
 */
#pragma once
// Cutscene: the story's cutscenes; each value is the index of its timeline in
// TimelineManager::Custscens.

class TypeRegistry;

enum class Cutscene : int {
    GAMESTARTINGTIMELINENEW = 0,
    Level2STARTINGTimeLineNew = 1,
    Level2AUCTIONTimeLineNew = 2,
    Level3STARTINGTimeLineNew = 3,
    Level3ENDINGTimelineNew = 4,
    NewLevel1StartingtimelineNew = 5,
    NewLevel2StartingtimelineNew = 6,
    NewModeLevel1StartingtimelineNew = 7,
    NewModeLevel1EndingTimelineNew = 8,
    NewModeLevel2StartingTimelineNew = 9,
    Level8StartingTimelineNew = 10,
    Level7StartingTimelineNew = 11,
    Level7EndingTimelineNew = 12,
    Level9StartingTimelineNew = 13,
    Level9EndingTimelineNew = 14,
    Level10StartingTimelineNew = 15,
    Level10LevelFailedTimelineNew = 16,
};

// A free function, since an enum can't carry the static Reflect that the components use.
void ReflectCutscene(TypeRegistry& registry);
