#pragma once
// CountdownPulse: makes the start countdown's text arrive big: each time the text changes
// ("Get Ready", 3, 2, 1) it appears at `startScale` times its size and transparent, and settles
// to its own size and colour over `settleSeconds` of game time, the clock the countdown runs on.
// It only reads the text, so the countdown's words and timing stay the race's own.

#include "engine/core/Component.h"

#include <glm/vec4.hpp>
#include <string>

class Text;
class TypeRegistry;

namespace Varek {

class CountdownPulse : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// The text's size factor as each word appears.
    float startScale = 1.8f;
    /// Game seconds from appearing to resting at its own size and full colour.
    float settleSeconds = 0.35f;

    /// Size factor and opacity factor `age` seconds after a word appeared.
    float ScaleAt(float age) const;
    float AlphaAt(float age) const;
    /// The size factor the text has now.
    float scale() const { return ScaleAt(age_); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Apply();

    Text* text_ = nullptr;
    glm::vec4 restColor_{1.0f};
    std::string seen_;
    float age_ = 0.0f;
};

} // namespace Varek
