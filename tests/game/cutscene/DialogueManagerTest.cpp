/*
 * Checks the typing of dialogue lines into a label and the panel's "Open" bool that goes with it.
 * LoadDialogue types and closes the panel after six seconds, LoadDialoguetime leaves it open until
 * StopDialog, and LoadDialogueforTimeLine only types. A Dialogue component drives the same manager
 * by being switched on and off. Typing and closing are separate, so a closed panel can still have
 * a line being typed.
 */
#include "game/cutscene/DialogueManager.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/cutscene/Dialogue.h"
#include "tests/support/EngineTest.h"

#include <memory>

namespace {

// A dialogue panel with its label, and a cutscene object carrying one line.
class DialogueManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The controller is registered before the animator asks for it by name; its bool starts
        // false, so the panel begins closed.
        auto controller = std::make_shared<AnimatorController>("Panel");
        controller->AddBool("Open", false);
        engine().GetService<AnimatorControllerLibrary>().Register(controller);
        GameObject& panel = GameObject::Create("DialoguePanel");
        panel.AddComponent<Animator>().SetRuntimeAnimatorControllerByName("Panel");
        label_ = &GameObject::Create("Label", panel.transform()).AddComponent<Text>();
        manager_ = &GameObject::Create("Dialogue").AddComponent<DialogueManager>();
        manager_->Dialogue = label_;
        manager_->DialoguePanel = panel;
        animator_ = panel.GetComponent<Animator>();
        line_ = &GameObject::Create("Line");
        // Switched off before the component is added, so the line is not loaded until a test
        // activates the object.
        line_->SetActive(false);
        line_->AddComponent<Dialogue>()._Dialogue = "Welcome to the village";
    }

    // Frames at 60 Hz, rounded to whole frames.
    void Wait(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    bool open() const { return animator_->GetBool("Open"); }
    const std::string& shown() const { return label_->text(); }

    DialogueManager* manager_ = nullptr;
    Text* label_ = nullptr;
    Animator* animator_ = nullptr;
    GameObject* line_ = nullptr;
};

TEST_F(DialogueManagerTest, TypesOneLetterEvery40MillisecondsAndShowsThePanelForSixSeconds) {
    manager_->LoadDialogue("Hello");
    EXPECT_EQ(shown(), "H") << "the first letter comes with the call";
    EXPECT_TRUE(open());
    // Letters follow at 0.04 s and 0.08 s: at 0.05 s there are two, at 0.1 s three.
    Frames(3); // 0.05 s
    EXPECT_EQ(shown(), "He");
    Frames(3); // 0.1 s
    EXPECT_EQ(shown(), "Hel");
    Wait(0.15);
    EXPECT_EQ(shown(), "Hello");
    // This reaches 5.95 s after the call and the next wait 6.05 s, either side of the closing
    // time.
    Wait(5.7);
    EXPECT_TRUE(open());
    Wait(0.1);
    EXPECT_FALSE(open()) << "closed 6 s after the call";
}

TEST_F(DialogueManagerTest, ANewLineCutsTheOldOneOffAndRestartsTheSixSeconds) {
    // 200 letters take 199 x 0.04 = 7.96 s, so the old line is still being typed when the new one
    // arrives at 4 s.
    manager_->LoadDialogue(std::string(200, 'a'));
    Wait(4.0);
    manager_->LoadDialogue("Go");
    EXPECT_EQ(shown(), "G");
    Wait(1.0);
    EXPECT_EQ(shown(), "Go");
    // Now 5.9 s after the second call but 9.9 s after the first, so a surviving first timer would
    // have closed the panel.
    Wait(4.9);
    EXPECT_TRUE(open()) << "6 s from the second call, not the first";
    Wait(0.2);
    EXPECT_FALSE(open());
}

TEST_F(DialogueManagerTest, LoadDialoguetimeStaysOpenUntilStopDialog) {
    manager_->LoadDialoguetime("Wait here");
    Wait(30.0);
    EXPECT_TRUE(open());
    manager_->StopDialog();
    EXPECT_FALSE(open());
}

TEST_F(DialogueManagerTest, StopDialogDuringADisplayIsFinal) {
    manager_->LoadDialogue("Hi");
    Wait(1.0);
    manager_->StopDialog();
    EXPECT_FALSE(open());
    // Opened by hand, so that a timer left over from LoadDialogue would be seen closing it.
    animator_->SetBool("Open", true);
    Wait(6.0);
    EXPECT_TRUE(open()) << "the stopped timer closes nothing later";
}

TEST_F(DialogueManagerTest, TypingStandsStillAtTimeScaleZero) {
    manager_->LoadDialogueforTimeLine("Stop");
    EXPECT_FALSE(open()) << "the timeline's typing leaves the panel alone";
    Time::SetTimeScale(0.0f);
    Wait(1.0);
    // The first letter comes with the call and needs no game time; the second would.
    EXPECT_EQ(shown(), "S");
}

TEST_F(DialogueManagerTest, AnEmptyLineLeavesTheLabelEmpty) {
    label_->SetText("old");
    manager_->LoadDialogueforTimeLine("");
    EXPECT_EQ(shown(), "");
    Wait(0.1);
    EXPECT_EQ(shown(), "");
}

TEST_F(DialogueManagerTest, ACutsceneLineOpensThePanelAndClosesItMidLineWhenSwitchedOff) {
    line_->SetActive(true);
    EXPECT_TRUE(open());
    // 0.2 s holds five steps of 0.04 s, which with the first letter makes six.
    Wait(0.2);
    EXPECT_EQ(shown(), "Welcom") << "one letter at once and one per 0.04 s";
    line_->SetActive(false);
    EXPECT_FALSE(open());
    // The line has 22 characters, the last due 21 x 0.04 = 0.84 s after the start, well within
    // this wait.
    Wait(2.0);
    EXPECT_EQ(shown(), "Welcome to the village") << "closing the panel does not stop the typing";
}

TEST_F(DialogueManagerTest, ALineSwitchedOffAfterTheManagerIsGoneDoesNothing) {
    line_->SetActive(true);
    Object::Destroy(manager_->gameObject());
    // Lets the destruction go through before the line is switched off; with no manager left,
    // nothing closes the panel.
    Frames(1);
    line_->SetActive(false);
    EXPECT_TRUE(open());
}

TEST_F(DialogueManagerTest, TheLastManagerCreatedIsTheOneUsed) {
    // Adding the component is enough to replace the manager made in SetUp; no frame has to run.
    DialogueManager& later = GameObject::Create("Later").AddComponent<DialogueManager>();
    EXPECT_EQ(DialogueManager::Instance.Get(), &later);
}

} // namespace
