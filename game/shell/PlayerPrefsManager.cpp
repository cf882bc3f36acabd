/*
 * Maps typed getters and setters onto preference keys. The level accessors ask InVillage first, so
 * the same call reaches another key once ModeManager::currentmode changes; the mode must be set
 * before they are used.
 */
#include "game/shell/PlayerPrefsManager.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/shell/ModeManager.h"

namespace {
// Before a mode is chosen currentmode is 0, which counts as not in the village and selects the
// race keys.
bool InVillage() {
    return Varek::ModeManager::currentmode == Varek::GameModes::DesertVillage;
}
} // namespace

int PlayerPrefsManager::CashPref() {
    return PlayerPrefs::GetInt("Cash", 500);
}
void PlayerPrefsManager::SetCashPref(int value) {
    PlayerPrefs::SetInt("Cash", value);
}

int PlayerPrefsManager::ActivityPref() {
    return InVillage() ? PlayerPrefs::GetInt("CurrentLevel", 0) : PlayerPrefs::GetInt("RaceCurrentLevel", 4);
}
void PlayerPrefsManager::SetActivityPref(int value) {
    // Writes under the mode of this moment: a level read in DesertVillage but written after a
    // switch to DriftRace lands in "RaceCurrentLevel".
    PlayerPrefs::SetInt(InVillage() ? "CurrentLevel" : "RaceCurrentLevel", value);
}

std::string PlayerPrefsManager::AllLevelsUnlocked() {
    // The answer is text, so callers must compare it with a word: "false" is itself a non-empty
    // string.
    return PlayerPrefs::GetString(InVillage() ? "DesertLevelsUnlocked" : "RaceLevelsUnlocked", "false");
}
void PlayerPrefsManager::SetAllLevelsUnlocked(const std::string& value) {
    PlayerPrefs::SetString(InVillage() ? "DesertLevelsUnlocked" : "RaceLevelsUnlocked", value);
}

int PlayerPrefsManager::SoundPref() {
    return PlayerPrefs::GetInt("soundpref", 0);
}
void PlayerPrefsManager::SetSoundPref(int value) {
    PlayerPrefs::SetInt("soundpref", value);
}

void PlayerPrefsManager::Reflect(TypeRegistry& registry) {
    registry.Add<PlayerPrefsManager>("PlayerPrefsManager", "")
        .StaticProperty("CashPref", &PlayerPrefsManager::CashPref, &PlayerPrefsManager::SetCashPref)
        .StaticProperty("ActivityPref", &PlayerPrefsManager::ActivityPref,
                        &PlayerPrefsManager::SetActivityPref)
        .StaticProperty("AllLevelsUnlocked", &PlayerPrefsManager::AllLevelsUnlocked,
                        &PlayerPrefsManager::SetAllLevelsUnlocked)
        .StaticProperty("SoundPref", &PlayerPrefsManager::SoundPref, &PlayerPrefsManager::SetSoundPref);
}
