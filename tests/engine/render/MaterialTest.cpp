/*
 * Checks who sees a change to a material, what unset properties read as, and how long global
 * shader values last. Renderers given the same library material share one object until a call to
 * material() gives one of them its own copy. Global values are set through static calls, yet end
 * with the engine.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineTest.h"

namespace {

class MaterialTest : public EngineTest {};

TEST_F(MaterialTest, EditingASharedMaterialShowsOnEveryRendererButAnOwnCopyStaysPrivate) {
    auto paint = engine().GetService<MaterialLibrary>().GetOrCreate("Paint");
    paint->SetTexture("_MainTex", "sand");
    MeshRenderer& a = GameObject::Create("A").AddComponent<MeshRenderer>();
    MeshRenderer& b = GameObject::Create("B").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(paint);
    b.SetSharedMaterial(engine().GetService<MaterialLibrary>().Find("Paint"));

    paint->color = {1, 0, 0, 1};
    EXPECT_EQ(b.sharedMaterial()->GetColor("_Color"), glm::vec4(1, 0, 0, 1));

    Material* own = a.material();
    own->SetTexture("_MainTex", "chrome");
    // From here sharedMaterial() on this renderer gives its own copy too, which is why it reads
    // chrome while the library's material stays sand.
    EXPECT_EQ(a.material(), own); // made once
    EXPECT_EQ(a.sharedMaterial()->mainTexture(), "chrome");
    EXPECT_EQ(b.sharedMaterial()->mainTexture(), "sand");
    EXPECT_EQ(paint->mainTexture(), "sand");
}

TEST_F(MaterialTest, UnsetPropertiesReadAsDefaults) {
    Material material("Plain");
    EXPECT_EQ(material.GetTexture("_BumpMap"), "");
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0.0f);
    EXPECT_EQ(material.GetColor("_EmissionColor"), glm::vec4(1.0f));
    // The reads above return defaults without storing them, so the property still counts as unset.
    EXPECT_FALSE(material.HasProperty("_Glossiness"));
    material.SetFloat("_Glossiness", 0.5f);
    EXPECT_TRUE(material.HasProperty("_Glossiness"));
}

TEST(ShaderGlobalsTest, GlobalValuesLastForOneEngineOnly) {
    Log::Reset();
    Log::SetStderrSink(false);
    {
        // The inner scope ends the first engine before the second begins.
        Engine engine;
        Shader::SetGlobalFloat("_Wetness", 0.75f);
        Shader::SetGlobalColor("_SunTint", {1, 0.5f, 0, 1});
        Shader::SetGlobalTexture("_Noise", "dunes");
        EXPECT_EQ(Shader::GetGlobalFloat("_Wetness"), 0.75f);
        EXPECT_EQ(Shader::GetGlobalTexture("_Noise"), "dunes");
    }
    Engine engine;
    EXPECT_EQ(Shader::GetGlobalFloat("_Wetness"), 0.0f);
    EXPECT_EQ(Shader::GetGlobalColor("_SunTint"), glm::vec4(1.0f));
    EXPECT_EQ(Shader::GetGlobalTexture("_Noise"), "");
}

} // namespace
