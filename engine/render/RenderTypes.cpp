/*
 * Makes the render components known to a type registry through each one's own Reflect, after
 * installing the material lookup, which takes no registry and is therefore a separate step.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SandSpray.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpinningDisc.h"
#include "engine/render/WindSway.h"

void RegisterRenderTypes(TypeRegistry& registry) {
    MaterialLibrary::InstallAssetLookup();
    Camera::Reflect(registry);
    ShapeRenderer::Reflect(registry);
    MeshRenderer::Reflect(registry);
    SpinningDisc::Reflect(registry);
    WindSway::Reflect(registry);
    SandSpray::Reflect(registry);
}
