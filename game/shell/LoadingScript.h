#pragma once
// LoadingScript: the loading screen every scene change after start-up goes through. Its fill runs
// from empty to full over loadingFillTime seconds of real time (so it works in a paused game)
// while the next scene loads behind it with its switch held; the switch happens once both the
// fill and the load are done, plus 0.25 s of real time. With an empty sceneToLoad it only plays
// the fill and hides again.

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"

#include <memory>
#include <string>

class TypeRegistry;

namespace Varek::Ui {

class LoadingScript : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    float loadingFillTime = 2.0f;
    Ref<Image> loadingFiller;
    std::string sceneToLoad;
    /// Loads sceneToLoad as soon as the component starts.
    bool canLoadScene = false;
    std::shared_ptr<AsyncOperation> sceneAsyncOp;

    void LoadScene(std::string sname);
    /// Starts the transition and returns at once. Calls while one is under way are ignored.
    void LoadScene();
    /// Shows the loading screen and plays the fill over `transTime` seconds of real time.
    void ShowTransition(float transTime);
    Sequence StartLoading();

    bool transitionRunning() const { return running_; }

protected:
    void Start() override;

private:
    float Fill() const;
    bool IgnoredWhileRunning(const std::string& requested) const;
    bool running_ = false;
};

} // namespace Varek::Ui
