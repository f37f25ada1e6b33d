/*
 * Checks the material object by itself, with no engine or files. It covers how a shader name
 * selects a family, how the render queue follows that family until it is set by hand, and how
 * properties are read and written by name. Names that match no shader must still give a usable
 * Diffuse material.
 */
#include "platform/render/Material.h"

#include "platform/core/ImageFile.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace creak {
namespace {

TEST(Material, EveryFamilyIsFoundByItsName) {
    // Walks the enum up to Count, so a family added before Count is tested without touching this
    // code. It fails if the new family's name does not lead back to it.
    for (int i = 0; i < int(ShaderFamily::Count); ++i) {
        const auto f = ShaderFamily(i);
        EXPECT_EQ(shaders::find(shaders::name(f)), f) << shaders::name(f);
    }
}

TEST(Material, UnknownShaderWarnsOnceAndDrawsAsPlainDiffuse) {
    LogCapture log;
    log::setQuiet(true);
    // Two materials with the same unknown name must produce one warning, so that a scene full of
    // them does not flood the log.
    Material a("Nature/Moss");
    Material b("Nature/Moss");
    log::setQuiet(false);
    EXPECT_EQ(a.family(), ShaderFamily::Diffuse);
    EXPECT_EQ(a.shaderName(), shaders::kDiffuse);
    EXPECT_EQ(b.family(), ShaderFamily::Diffuse);
    int warnings = 0;
    for (const std::string& line : log.lines())
        warnings += line.find("Nature/Moss") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(Material, QueueFollowsTheShaderUntilSetAndAgainAfterAFamilyChange) {
    struct Case {
        std::string_view shader;
        int queue;
    };
    const Case cases[] = {{shaders::kDiffuse, 2000},
                          {shaders::kSelfIlluminVertexLit, 2000},
                          {shaders::kTransparentDiffuse, 3000},
                          {shaders::kTransparentVertexLit, 3000},
                          {shaders::kMobileTransparentVertexColor, 3000},
                          {shaders::kMask, 3000}};
    for (const Case& c : cases)
        EXPECT_EQ(Material(c.shader).renderQueue(), c.queue) << c.shader;

    Material m(shaders::kSelfIlluminVertexLit);
    // The manual queue 3002 outlives setting the same family again, but a move to Diffuse drops it
    // and gives that family's 2000.
    m.setRenderQueue(3002);
    m.setShader(shaders::kSelfIlluminVertexLit); // same family: the queue stays
    EXPECT_EQ(m.renderQueue(), 3002);
    m.setShader(shaders::kDiffuse);
    EXPECT_EQ(m.renderQueue(), 2000);
}

TEST(Material, PropertiesByName) {
    Material m(shaders::kDiffuseEmission);
    const auto tex = solidImage(2, 2, 255, 0, 0);
    m.setTexture(Material::kEmitTex, tex);
    m.setColor(Material::kEmitColor, Color(1.2f, 1.2f, 1.2f, 0));
    // Setting the colour by its property name must write the public color member, which the check
    // below reads directly. The two are one value, not two copies.
    m.setColor(Material::kColor, Color(0.3f, 0.3f, 0.3f, 1));
    m.setFloat(Material::kBumpMapIntensity, 0.7f);
    EXPECT_EQ(m.texture(Material::kEmitTex), tex);
    EXPECT_EQ(m.getColor(Material::kEmitColor), Color(1.2f, 1.2f, 1.2f, 0));
    EXPECT_EQ(m.color, Color(0.3f, 0.3f, 0.3f, 1));
    EXPECT_FLOAT_EQ(m.getFloat(Material::kBumpMapIntensity), 0.7f);
    m.setTexture(Material::kEmitTex, nullptr);
    EXPECT_EQ(m.texture(Material::kEmitTex), nullptr);

    // A clone is separate from its source.
    auto copy = m.clone();
    copy->color = Color::white();
    EXPECT_EQ(m.color, Color(0.3f, 0.3f, 0.3f, 1));
}

} // namespace
} // namespace creak
