#include "engine/render/RenderTypes.h"

#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeRenderer.h"

void RegisterRenderTypes(TypeRegistry& registry) {
    // Materials are shared by name; a name used for the first time makes a new white material.
    AssetSlot<Material>::find = [](std::string_view name) {
        return Engine::Current().GetService<MaterialLibrary>().GetOrCreate(name);
    };
    registry.Enum<ShapeRenderer::Shape>(
        "Shape", {{"Rectangle", 0}, {"RoundedRectangle", 1}, {"Circle", 2}, {"Ring", 3}, {"Polygon", 4}});

    registry.Add<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor);

    registry.Add<ShapeRenderer>("ShapeRenderer")
        .Field("shape", &ShapeRenderer::shape)
        .Field("size", &ShapeRenderer::size)
        .Field("cornerRadius", &ShapeRenderer::cornerRadius)
        .Field("ringWidth", &ShapeRenderer::ringWidth)
        .Field("points", &ShapeRenderer::points)
        .Field("color", &ShapeRenderer::color)
        .Field("outlineColor", &ShapeRenderer::outlineColor)
        .Field("outlineWidth", &ShapeRenderer::outlineWidth)
        .Field("layer", &ShapeRenderer::layer)
        .Field("visible", &ShapeRenderer::visible);

    registry.Add<MeshRenderer>("MeshRenderer").Field("materials", &MeshRenderer::materials);
}
