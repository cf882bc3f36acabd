#pragma once
// SpinningDisc: a disc seen from above turning about its upright axis, so its ShapeRenderer's
// width follows |cos| of the turn while its length stays: a coin that spins. The width never drops
// below `edgeOn` of the full width, the coin's rim seen edge on.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ShapeRenderer;
class TypeRegistry;

class SpinningDisc final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    float turnsPerSecond = 0.75f;
    /// Share of the full width left when the disc is edge on.
    float edgeOn = 0.12f;

    /// The share of the full width shown `seconds` into the spin.
    static float WidthShare(float turnsPerSecond, float edgeOn, double seconds);

protected:
    void Start() override;
    void Update() override;

private:
    /// The object's first ShapeRenderer, as GetComponent finds it. Components are only ever added
    /// after the others, so the one found stays the first while it lives; a frame looks again only
    /// when there was none or it was destroyed.
    ShapeRenderer* Shape();

    float fullWidth_ = 0.0f;
    Ref<ShapeRenderer> shape_;
};
