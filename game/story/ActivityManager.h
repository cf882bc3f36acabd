#pragma once
// ActivityManager: the list of story levels, the children of `Activities` in level order. Set-up
// switches on only the child of the stored level index, which starts that level; the story
// manager completes, fails and names the current level through it. A stored index past the last
// level leaves no level active: naming it answers "", completing or failing it does nothing.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class Activity;
class TypeRegistry;

class ActivityManager : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    static inline Ref<ActivityManager> _Instance;
    static ActivityManager* Instance() { return _Instance.Get(); }

    int currentActivity = 0;
    Ref<GameObject> Activities;
    std::vector<Ref<GameObject>> Activity;

    void SetActivites();
    void Init() { SetActivites(); }
    /// Stores level index + 1; the active level changes at the next set-up.
    void NexActivityUnlock();
    void NexActivityUnlock(int i);
    std::string GetCurActivityName() const;
    void CompleteCurrentActivity(float time);
    void FailCurrentActivity();

    /// The Activity of the current level, or nullptr when the index names none.
    ::Activity* CurrentActivity() const;

protected:
    void Awake() override;
};
