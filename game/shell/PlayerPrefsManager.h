#pragma once
// PlayerPrefsManager: typed accessors over the store for level progress, the story cash counter
// and the sound switch. It keeps nothing itself: each access reads or writes the store. The level
// keys follow the running mode, chosen again at every access.

#include <string>

class TypeRegistry;

class PlayerPrefsManager {
public:
    static void Reflect(TypeRegistry& registry);

    /// The story cash counter "Cash" (500 on a first launch), kept apart from the wallet.
    static int CashPref();
    static void SetCashPref(int value);
    /// The level index of the running mode: "CurrentLevel" (default 0) in the village mode,
    /// "RaceCurrentLevel" (default 4) in every other.
    static int ActivityPref();
    static void SetActivityPref(int value);
    /// "DesertLevelsUnlocked" in the village mode, "RaceLevelsUnlocked" otherwise (default "false").
    static std::string AllLevelsUnlocked();
    static void SetAllLevelsUnlocked(const std::string& value);
    /// The sound switch "soundpref": 0 sound on, 1 sound off.
    static int SoundPref();
    static void SetSoundPref(int value);
};
