#include "game/shell/ShellTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BigBannerHandler.h"
#include "game/garage/CarSelectionManager.h"
#include "game/shell/CashSystem.h"
#include "game/shell/LoadingScript.h"
#include "game/shell/MainMenu.h"
#include "game/shell/ModeManager.h"
#include "game/shell/PlayerPrefsManager.h"
#include "game/shell/SharedPref.h"
#include "game/shell/SoundHandler.h"
#include "game/shell/Splash.h"

using namespace Varek;
using namespace Varek::Utils;
using Varek::Ui::LoadingScript;

void RegisterShellTypes(TypeRegistry& registry) {
    registry.Enum<GameModes>("GameModes",
                             {{"DesertVillage", 1}, {"StuntDrift", 2}, {"DriftRace", 3}, {"NewRace", 4}});

    registry.Add<ModeManager>("ModeManager")
        .Field("modesObjects", &ModeManager::modesObjects)
        .Static("currentmode", &ModeManager::currentmode);

    registry.Add<CashSystem>("CashSystem", "")
        .Static("cashamount", &CashSystem::cashamount)
        .StaticProperty("CashAmount", &CashSystem::CashAmount)
        .StaticProperty("subscribers", [] { return static_cast<int>(CashSystem::UpdateAmount.size()); })
        .StaticOperation("AddCash", &CashSystem::AddCash)
        .StaticOperation("DuductCash", &CashSystem::DuductCash)
        .StaticOperation("CashAmount", &CashSystem::CashAmount);

    registry.Add<PlayerPrefsManager>("PlayerPrefsManager", "")
        .StaticProperty("CashPref", &PlayerPrefsManager::CashPref, &PlayerPrefsManager::SetCashPref)
        .StaticProperty("ActivityPref", &PlayerPrefsManager::ActivityPref,
                        &PlayerPrefsManager::SetActivityPref)
        .StaticProperty("AllLevelsUnlocked", &PlayerPrefsManager::AllLevelsUnlocked,
                        &PlayerPrefsManager::SetAllLevelsUnlocked)
        .StaticProperty("SoundPref", &PlayerPrefsManager::SoundPref, &PlayerPrefsManager::SetSoundPref);

    registry.Add<SharedPref>("SharedPref", "")
        .StaticProperty("PrivacyPolicyUrl", [] { return SharedPref::PrivacyPolicyUrl; })
        .StaticProperty("RateUsLink", [] { return SharedPref::RateUsLink; })
        .StaticProperty("MoreGames", [] { return SharedPref::MoreGames; });

    registry.Add<SoundHandler>("SoundHandler")
        .Field("On", &SoundHandler::On)
        .Field("Off", &SoundHandler::Off)
        .Field("bgAudio", &SoundHandler::bgAudio)
        .Field("MainMenuSound", &SoundHandler::MainMenuSound)
        .Field("LevelSelectionSound", &SoundHandler::LevelSelectionSound)
        .Field("carSelection", &SoundHandler::carSelection)
        .Field("GamePlaySound", &SoundHandler::GamePlaySound)
        .Field("stuntModeSound", &SoundHandler::stuntModeSound)
        .Field("coinColelctSfx", &SoundHandler::coinColelctSfx)
        .StaticProperty("instSound", [] { return SoundHandler::instSound; })
        .Operation("MainMenuSoundPlay", &SoundHandler::MainMenuSoundPlay)
        .Operation("SplashSoundPlay", &SoundHandler::SplashSoundPlay)
        .Operation("LevelSelectionSoundPlay", &SoundHandler::LevelSelectionSoundPlay)
        .Operation("PlayCarSelectionSound", &SoundHandler::PlayCarSelectionSound)
        .Operation("GamePlaySoundPlay", &SoundHandler::GamePlaySoundPlay)
        .Operation("PlayStuntSound", &SoundHandler::PlayStuntSound)
        .Operation("SoundCheck", &SoundHandler::SoundCheck)
        .Operation("playAudio", &SoundHandler::playAudio)
        .Operation("stopAudio", &SoundHandler::stopAudio)
        .Operation("playStop", &SoundHandler::playStop)
        .Operation("PlayCoinCollectSfx", &SoundHandler::PlayCoinCollectSfx);

    registry.Add<Splash>("Splash").Field("LoadingBar", &Splash::LoadingBar);

    registry.Add<AdsManager>("AdsManager")
        .ReadOnly("interstitialRequests", [](const AdsManager& a) { return a.interstitialRequests; })
        .ReadOnly("rewardedRequests", [](const AdsManager& a) { return a.rewardedRequests; })
        .ReadOnly("bannerShowRequests", [](const AdsManager& a) { return a.bannerShowRequests; })
        .Operation("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
        .Operation("ShowHidenBanner", &AdsManager::ShowHidenBanner)
        .Operation("HideBanner", &AdsManager::HideBanner)
        .Operation("DestroyBanner", &AdsManager::DestroyBanner)
        .Operation("RepositionBannerAd", &AdsManager::RepositionBannerAd);

    registry.Add<BigBannerHandler>("BigBannerHandler")
        .Static("bigBannerAvailable", &BigBannerHandler::bigBannerAvailable)
        .Operation("SetBanners",
                   [](BigBannerHandler& handler, bool check) { handler.SetBanners(check, true); });

    registry.Add<LoadingScript>("LoadingScript")
        .Field("loadingFillTime", &LoadingScript::loadingFillTime)
        .Field("loadingFiller", &LoadingScript::loadingFiller)
        .Field("sceneToLoad", &LoadingScript::sceneToLoad)
        .Field("canLoadScene", &LoadingScript::canLoadScene)
        .ReadOnly("transitionRunning", &LoadingScript::transitionRunning)
        .Operation("LoadScene", static_cast<void (LoadingScript::*)()>(&LoadingScript::LoadScene))
        .Operation("LoadScene", static_cast<void (LoadingScript::*)(std::string)>(&LoadingScript::LoadScene))
        .Operation("ShowTransition", &LoadingScript::ShowTransition);

    registry.Add<MainMenu>("MainMenu")
        .Field("mainMenu", &MainMenu::mainMenu)
        .Field("modeSelection", &MainMenu::modeSelection)
        .Field("privacyPolicyPopup", &MainMenu::privacyPolicyPopup)
        .Field("newModeArivedScreen", &MainMenu::newModeArivedScreen)
        .Field("stuntModeTag", &MainMenu::stuntModeTag)
        .Field("stuntModeTagTxt", &MainMenu::stuntModeTagTxt)
        .Field("comingsoonPanel", &MainMenu::comingsoonPanel)
        .Field("playButton", &MainMenu::playButton)
        .Field("AudioButton", &MainMenu::AudioButton)
        .Field("carSelection", &MainMenu::carSelection)
        .Field("loading", &MainMenu::loading)
        .Field("unlockTime", &MainMenu::unlockTime)
        .Field("runTimer", &MainMenu::runTimer)
        .Operation("PlayButtonPressed", &MainMenu::PlayButtonPressed)
        .Operation("ModeSelectBtnPress", &MainMenu::ModeSelectBtnPress)
        .Operation("ActiveComingSoonPanel", &MainMenu::ActiveComingSoonPanel)
        .Operation("AudioButtonFunction", &MainMenu::AudioButtonFunction)
        .Operation("MoreGames", &MainMenu::MoreGames)
        .Operation("OpenCarSelection", &MainMenu::OpenCarSelection)
        .Operation("SettingsBack", &MainMenu::SettingsBack)
        .Operation("CloseModeArivalView", &MainMenu::CloseModeArivalView)
        .Operation("BackToMainPanel", &MainMenu::BackToMainPanel)
        .Operation("ClosePrivacyPopup", &MainMenu::ClosePrivacyPopup)
        .Operation("LoadGamePlay", &MainMenu::LoadGamePlay)
        .Operation("EnableMainMenu", &MainMenu::EnableMainMenu);
}
