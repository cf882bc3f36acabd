/*
 * Passes one registry to the Reflect of nine shell types in turn. A further shell type needs both
 * its include and its call here, and the using lines let the calls name types from several
 * namespaces without a prefix.
 */
#include "game/shell/ShellTypes.h"

#include "game/shell/CashSystem.h"
#include "game/shell/LoadingScript.h"
#include "game/shell/MainMenu.h"
#include "game/shell/ModeManager.h"
#include "game/shell/PlayerPrefsManager.h"
#include "game/shell/SettingsMenu.h"
#include "game/shell/SharedPref.h"
#include "game/shell/SoundHandler.h"
#include "game/shell/Splash.h"

using namespace Varek;
using namespace Varek::Utils;
using Varek::Ui::LoadingScript;

void RegisterShellTypes(TypeRegistry& registry) {
    ModeManager::Reflect(registry);
    CashSystem::Reflect(registry);
    PlayerPrefsManager::Reflect(registry);
    SharedPref::Reflect(registry);
    SoundHandler::Reflect(registry);
    Splash::Reflect(registry);
    LoadingScript::Reflect(registry);
    MainMenu::Reflect(registry);
    SettingsMenu::Reflect(registry);
}
