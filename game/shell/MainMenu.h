#pragma once
// MainMenu: the main menu scene's controller. The play button opens the mode selection; each mode
// button stores the chosen mode and either opens the garage or loads the gameplay scene at once.
// The stunt mode arrives locked and unlocks ten minutes after the menu first starts (a deadline
// stored in UTC), with a countdown on its tag and a one-time arrival screen afterwards. The menu
// also shows the privacy notice once, switches the sound and opens the maker's store page.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

class TypeRegistry;

namespace Varek {

namespace Ui {
class LoadingScript;
}
class CarSelectionManager;

class MainMenu : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    Ref<GameObject> mainMenu;
    Ref<GameObject> modeSelection;
    Ref<GameObject> privacyPolicyPopup;
    Ref<GameObject> newModeArivedScreen;
    Ref<GameObject> stuntModeTag;
    Ref<Text> stuntModeTagTxt;
    Ref<GameObject> comingsoonPanel;
    Ref<Button> playButton;
    Ref<Button> AudioButton;
    Ref<CarSelectionManager> carSelection;
    Ref<Ui::LoadingScript> loading;
    /// Seconds left until the stunt mode unlocks (runtime).
    double unlockTime = 0;
    /// The stunt countdown runs: the mode is locked (runtime).
    bool runTimer = false;

    void PlayButtonPressed();
    void ModeSelectBtnPress(int modeId);
    void ActiveComingSoonPanel();
    void AudioButtonFunction();
    void MoreGames();
    void OpenCarSelection();
    void SettingsBack();
    void CloseModeArivalView();
    /// Back from the mode selection to the main panel.
    void BackToMainPanel();
    void ClosePrivacyPopup();
    /// Leaves for the gameplay scene through the loading screen.
    void LoadGamePlay();
    /// Shows the main panel again and restarts the menu music (the garage's way back).
    void EnableMainMenu();

    /// "mm:ss" with at least two digits each; minutes have no upper limit.
    static std::string FormatSecondsToTime(float totalSeconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void InitModeUnlocking();
    void SoundStartCheck();
    void MarkUnlocked();
    void OpenGarage();
    Sequence ComingSoon();
};

} // namespace Varek
