#pragma once
// DialogueManager: the story's one dialogue panel. A line is typed into the label one character
// every 0.04 s of game time (a new line cuts the running one off), and the panel, whose animator
// bool "Open" opens and closes it, stays open for 6 s from the latest show, until StopDialog, or
// without limit. Typing and panel are independent: closing the panel does not stop the typing.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

#include <string>

class TypeRegistry;

class DialogueManager : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    static constexpr double kLetterSeconds = 0.04;
    static constexpr double kDisplaySeconds = 6.0;

    /// The last manager created.
    static inline Ref<DialogueManager> Instance;

    Ref<Text> Dialogue;
    /// Carries the animator whose bool "Open" opens the panel.
    Ref<GameObject> DialoguePanel;

    /// Types the line and shows the panel for 6 s.
    void LoadDialogue(std::string _Dialogue);
    void LoadDialogueMan(std::string _Dialogue);
    /// Types the line and opens the panel with no time limit.
    void LoadDialoguetime(std::string _Dialogue);
    /// Types the line and leaves the panel alone.
    void LoadDialogueforTimeLine(std::string _Dialogue);
    /// Opens the panel for 6 s from now.
    void ShowDialoguePanel();
    void StopDialog();

    /// Sets "Open" on the panel's animator, if the panel is still there.
    void SetPanelOpen(bool open);

protected:
    void Awake() override;

private:
    void loadLetter(std::string sentence);
    Sequence TypeLine(std::string sentence);
    Sequence Display();

    SequenceId typing_;
    SequenceId display_;
};
