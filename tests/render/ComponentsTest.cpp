/*
 * Checks the render components from the side of the data that sets them up: fields and operations
 * found by name through reflection, and the effect of writing them. Values pass through a
 * component into shared state, either a renderer's material or the scene's one RenderSettings
 * service, and the tests read that state rather than the component. Two further tests cover the
 * quality levels of Screen and the geometry of debug text, the latter without a scene.
 */
#include "RenderFixture.h"
#include "platform/core/ImageFile.h"
#include "platform/reflect/Registry.h"
#include "platform/render/DebugText.h"
#include "platform/render/LightmapStorage.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"

namespace creak::test {
namespace {

using Components = RenderFixture;

// These names are what by-name lookups rely on, so renaming a registered field has to fail here.
// The null check on the type is an ASSERT because the loop below dereferences it.
TEST_F(Components, FieldsAreReachableByTheirDesignNames) {
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"MeshRenderer",
         {"enabled", "castShadows", "receiveShadows", "lightmapIndex", "lightmapScaleOffset",
          "color"}},
        {"Light", {"enabled", "type", "color", "intensity", "range", "spotAngle"}},
        {"Camera", {"enabled", "fieldOfView", "nearClipPlane", "farClipPlane"}},
        {"LineRenderer", {"enabled", "startWidth", "endWidth", "color", "positions"}},
        {"Projector", {"enabled", "fieldOfView", "color"}},
        {"RenderEnvironment",
         {"ambientLight", "fog", "fogColor", "fogStartDistance", "fogEndDistance", "sky"}},
        {"LightmapStorage", {"bakedRenderers", "bakedIDs", "bakedScaleOffset"}},
    };
    for (const Case& c : cases) {
        const TypeInfo* t = reflect::find(c.type);
        ASSERT_NE(t, nullptr) << c.type;
        for (const char* f : c.fields)
            EXPECT_NE(reflect::findField(*t, f), nullptr) << c.type << "." << f;
    }
}

// The colour is written through the field but checked on the material, then read back through the
// field, so setter and getter must both reach the same material.
TEST_F(Components, RendererColourFieldDrivesItsFirstMaterial) {
    MeshRenderer& r = box("b", {0, 0, 5});
    const FieldInfo* color = reflect::findField(reflect::typeOf(r), "color");
    ASSERT_NE(color, nullptr);
    ASSERT_TRUE(color->set(r, Value(Color(0.2f, 0.4f, 0.6f, 1))));
    EXPECT_EQ(r.material().color, Color(0.2f, 0.4f, 0.6f, 1));
    const Value read = color->get(r);
    // A Value yields a null pointer when asked for a type it does not hold, so this must pass
    // before the next line dereferences it.
    ASSERT_NE(read.as<Color>(), nullptr);
    EXPECT_EQ(*read.as<Color>(), Color(0.2f, 0.4f, 0.6f, 1));
}

// Nothing calls an apply step: the settings must already hold the values once the fields are set.
// The sky is given as the integer 0 and must arrive as SkyMode::None, so the field has to accept a
// number for its enum.
TEST_F(Components, EnvironmentComponentWritesTheSceneSettings) {
    Object& o = scene.create("Environment");
    RenderEnvironment* env = o.add<RenderEnvironment>();
    const TypeInfo& t = reflect::typeOf(*env);
    ASSERT_TRUE(reflect::findField(t, "fog")->set(*env, Value(true)));
    ASSERT_TRUE(reflect::findField(t, "fogEndDistance")->set(*env, Value(40.0f)));
    ASSERT_TRUE(reflect::findField(t, "sky")->set(*env, Value(0)));
    const RenderSettings& s = scene.service<RenderSettings>();
    EXPECT_TRUE(s.fog);
    EXPECT_FLOAT_EQ(s.fogEndDistance, 40);
    EXPECT_EQ(s.sky, SkyMode::None);
}

// The three baked lists run in parallel: entry i holds the renderer, its map index and its scale
// and offset. Entry 1 gives b index 1 and an offset of 0.5. The first refresh goes through
// reflection and the second is a direct call.
TEST_F(Components, LightmapStorageSwapsTheWholeSetOnRefresh) {
    MeshRenderer& a = box("a", {0, 0, 5});
    MeshRenderer& b = box("b", {0, 0, 6});
    Object& o = scene.create("Lightmaps");
    auto* storage = o.add<LightmapStorage>();
    const auto lit = solidImage(4, 4, 255, 255, 255), dark = solidImage(4, 4, 10, 10, 10);
    storage->maps = {lit, lit};
    storage->bakedRenderers = {Ref<MeshRenderer>(a), Ref<MeshRenderer>(b)};
    storage->bakedIDs = {0, 1};
    storage->bakedScaleOffset = {{0.5f, 0.5f, 0, 0}, {0.5f, 0.5f, 0.5f, 0}};
    ASSERT_TRUE(reflect::callOperation(*storage, "refresh", {}));
    EXPECT_EQ(scene.service<RenderSettings>().lightmaps, storage->maps);
    EXPECT_EQ(b.lightmapIndex, 1);
    EXPECT_EQ(b.lightmapScaleOffset, glm::vec4(0.5f, 0.5f, 0.5f, 0));

    storage->maps = {dark, dark};
    // Editing the lists does nothing until the next refresh. Index 3 lies beyond the two maps,
    // which shows that the index is copied to the renderer as it stands.
    storage->bakedIDs[0] = 3;
    storage->refresh();
    EXPECT_EQ(scene.service<RenderSettings>().lightmaps[0], dark);
    EXPECT_EQ(a.lightmapIndex, 3);
}

// Requests outside 0 to 2 go to the nearest end: -3 becomes 0 and 9 becomes 2. Normal maps start
// at level 1 and detail maps at level 2.
TEST_F(Components, ScreenQualityLevelsAreClampedAndNamed) {
    Screen s;
    const struct {
        int asked, level, lights;
        bool normals, details;
        const char* name;
    } cases[] = {{-3, 0, 2, false, false, "Low"},
                 {1, 1, 4, true, false, "Medium"},
                 {2, 2, 4, true, true, "High"},
                 {9, 2, 4, true, true, "High"}};
    for (const auto& c : cases) {
        s.setQualityLevel(c.asked);
        EXPECT_EQ(s.qualityLevel(), c.level);
        EXPECT_EQ(s.maxLightsPerObject(), c.lights);
        EXPECT_EQ(s.normalMaps(), c.normals);
        EXPECT_EQ(s.detailMaps(), c.details);
        EXPECT_EQ(Screen::qualityName(s.qualityLevel()), c.name);
    }
}

TEST(DebugText, DrawsOneQuadPerLitFontPixel) {
    UiBatch batch;
    appendDebugText(batch, "1", {10, 20}, 2, Color::white());
    // "1" lights 1 + 2 + 1 + 1 + 3 pixels.
    EXPECT_EQ(batch.vertices.size(), 8u * 6u);
    // Its bottom row sits on the origin's line, scaled.
    float lowest = 1e9f;
    for (const UiVertex& v : batch.vertices)
        lowest = std::min(lowest, v.position.y);
    EXPECT_FLOAT_EQ(lowest, 20);
    // The widest line decides: "CDE" is 3 characters x 4 font pixels x scale 2 = 24, where "AB"
    // alone would give 16.
    EXPECT_FLOAT_EQ(debugTextWidth("AB\nCDE", 2), 3 * 4 * 2);
}

} // namespace
} // namespace creak::test
