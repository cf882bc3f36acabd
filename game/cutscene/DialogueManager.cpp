/*
 * Types story lines into a label and opens and closes the panel, using two separate coroutines.
 * loadLetter replaces the typing one and ShowDialoguePanel the timed-close one, each stopping its
 * predecessor first, so an old line or an old deadline can't interfere with the new one. The
 * public loaders share the typing and differ in what they then do to the panel.
 */
#include "game/cutscene/DialogueManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Awaitables.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>

namespace {

StaticState::Registration resetDialogueManager{[] { DialogueManager::Instance = nullptr; }};

// The length of the UTF-8 character that starts with `lead`, so a typed label never holds half a
// character.
std::size_t CharacterLength(unsigned char lead) {
    // Tested from the highest bound down, because a four-byte lead also passes the lower tests.
    // For example 0xC3 gives 2 and 0xE2 gives 3; a stray continuation byte such as 0x80 gives 1,
    // so the typing loop still moves on.
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

} // namespace

void DialogueManager::Awake() {
    Instance = this;
}

void DialogueManager::LoadDialogue(std::string _Dialogue) {
    loadLetter(std::move(_Dialogue));
    ShowDialoguePanel();
}

void DialogueManager::LoadDialogueMan(std::string _Dialogue) {
    LoadDialogue(std::move(_Dialogue));
}

void DialogueManager::LoadDialoguetime(std::string _Dialogue) {
    loadLetter(std::move(_Dialogue));
    SetPanelOpen(true);
}

void DialogueManager::LoadDialogueforTimeLine(std::string _Dialogue) {
    loadLetter(std::move(_Dialogue));
}

// Restarting the coroutine restarts the wait: shown at 0 s and again at 4 s, the panel closes at
// 10 s, not at 6 s.
void DialogueManager::ShowDialoguePanel() {
    StopCoroutine(display_);
    display_ = StartCoroutine(Display());
}

// The pending close is stopped too; left running, it could shut a panel opened again soon
// afterwards.
void DialogueManager::StopDialog() {
    StopCoroutine(display_);
    display_ = {};
    SetPanelOpen(false);
}

void DialogueManager::SetPanelOpen(bool open) {
    if (GameObject* panel = DialoguePanel.Get()) {
        if (Animator* animator = panel->GetComponent<Animator>()) {
            animator->SetBool("Open", open);
        }
    }
}

void DialogueManager::loadLetter(std::string sentence) {
    StopCoroutine(typing_);
    typing_ = StartCoroutine(TypeLine(std::move(sentence)));
}

Sequence DialogueManager::TypeLine(std::string sentence) {
    Text* label = Dialogue.Get();
    if (label == nullptr) {
        co_return;
    }
    std::string typed;
    typed.reserve(sentence.size());
    label->SetText(typed);
    // Letters keep to their own clock, so a line of n letters takes n x 0.04 s whatever the
    // frame rate, instead of drifting by a frame's rounding per letter.
    double due = Time::time();
    for (std::size_t at = 0; at < sentence.size();) {
        // A sentence cut off inside a character has fewer bytes left than its lead byte promises,
        // so the length is capped at what remains.
        const std::size_t length =
            std::min(CharacterLength(static_cast<unsigned char>(sentence[at])), sentence.size() - at);
        typed.append(sentence, at, length);
        at += length;
        // The label is looked up again after each wait, as it may have been destroyed meanwhile.
        if ((label = Dialogue.Get()) != nullptr) {
            label->SetText(typed);
        }
        due += kLetterSeconds;
        // If the first wait, due at 0.04 s, resumes at 0.05 s, the next is due at 0.08 s and lasts
        // only 0.03 s. When a slow frame has passed the due time already, the wait is 0 rather
        // than negative.
        co_await Seconds{std::max(0.0, due - Time::time())};
    }
    if ((label = Dialogue.Get()) != nullptr) {
        label->SetText(sentence);
    }
}

Sequence DialogueManager::Display() {
    SetPanelOpen(true);
    co_await Seconds{kDisplaySeconds};
    SetPanelOpen(false);
}

void DialogueManager::Reflect(TypeRegistry& registry) {
    registry.Add<DialogueManager>("DialogueManager")
        .Field("Dialogue", &DialogueManager::Dialogue)
        .Field("DialoguePanel", &DialogueManager::DialoguePanel)
        .Operation("LoadDialogue", &DialogueManager::LoadDialogue)
        .Operation("LoadDialogueMan", &DialogueManager::LoadDialogueMan)
        .Operation("LoadDialoguetime", &DialogueManager::LoadDialoguetime)
        .Operation("LoadDialogueforTimeLine", &DialogueManager::LoadDialogueforTimeLine)
        .Operation("ShowDialoguePanel", &DialogueManager::ShowDialoguePanel)
        .Operation("StopDialog", &DialogueManager::StopDialog);
}
