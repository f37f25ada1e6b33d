/*
 * Checks which objects end up in a frame's draw list, in what order and with which lights, without
 * drawing anything on a GPU. The fixture's scene is filled with boxes, lines and lights, a view is
 * made from its camera, and the list built from both is compared by object name or by pointer. The
 * last test runs the null renderer over a scene to check the counts it reports.
 */
#include "platform/render/FramePlan.h"

#include "RenderFixture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace creak::test {
namespace {

struct FramePlanTest : RenderFixture {
    // The view is made anew on each call, so camera changes made earlier in a test, such as a
    // culling mask, take effect.
    std::vector<DrawItem> plan(int maxLights = 4) {
        return buildDrawList(scene.service<RenderWorld>(), makeView(*camera), maxLights);
    }
    std::vector<std::string> order() {
        std::vector<std::string> names;
        // An item stands for either a mesh renderer or a line; when the renderer is null the line
        // must be set.
        for (const DrawItem& i : plan())
            names.push_back(i.renderer ? i.renderer->object().name() : i.line->object().name());
        return names;
    }
};

// Creation order differs from the expected order, so only sorting can pass. The wall leads
// although glassFar is nearer; the blended items follow at distances 20, 10 and 4. "late" is
// farthest at 30, yet its queue of 3002 puts it last.
TEST_F(FramePlanTest, OpaqueFirstThenBlendedFarToNearThenLaterQueues) {
    box("glassNear", {0, 0, 4}, shaders::kTransparentDiffuse);
    box("late", {0, 0, 30}, shaders::kTransparentVertexLit).material().setRenderQueue(3002);
    box("glassFar", {0, 0, 20}, shaders::kTransparentDiffuse);
    box("wall", {0, 0, 25});
    Object& laser = scene.create("laser");
    laser.add<LineRenderer>()->positions = {{-1, 0, 10}, {1, 0, 10}};
    EXPECT_EQ(order(),
              (std::vector<std::string>{"wall", "glassFar", "laser", "glassNear", "late"}));
}

// The two kinds are created in turn, so an unsorted list would change material 5 times across its
// 6 items.
TEST_F(FramePlanTest, OpaqueDrawsAreGroupedByShaderAndMaterial) {
    auto shared = std::make_shared<Material>(shaders::kVertexLit);
    for (int i = 0; i < 3; ++i) {
        box("lit" + std::to_string(i), {float(i), 0, 5});
        box("vertex" + std::to_string(i), {float(i), 1, 5}).setMaterial(shared);
    }
    const auto items = plan();
    ASSERT_EQ(items.size(), 6u);
    int changes = 0;
    for (std::size_t i = 1; i < items.size(); ++i)
        changes += items[i].material != items[i - 1].material;
    // The three own materials differ, the shared one is drawn as one run.
    EXPECT_EQ(changes, 3);
}

// Each box except "ahead" has one reason to be left out: behind the camera, off to the side, past
// the far plane, inactive object, disabled renderer or masked layer.
TEST_F(FramePlanTest, CullsWhatTheCameraCannotSee) {
    box("ahead", {0, 0, 5});
    box("behind", {0, 0, -5});
    box("farLeft", {-100, 0, 5});
    box("beyondFar", {0, 0, 2000});
    box("hidden", {0, 0, 6}).object().setActive(false);
    box("disabled", {0, 0, 7}).setEnabled(false);
    MeshRenderer& other = box("otherLayer", {0, 0, 8});
    other.object().setLayer(9);
    camera->cullingMask = ~(1 << 9);
    EXPECT_EQ(order(), (std::vector<std::string>{"ahead"}));
}

// From the target at z = 10 the lights are 2 (near), 4 (spot) and 7 (far) away, all within their
// range of 10. The sun comes first despite its position. The light at z = 40 is 30 away, and the
// closest one of all has no intensity, so neither may take a slot.
TEST_F(FramePlanTest, ChoosesDirectionalThenNearestLightsInRange) {
    MeshRenderer& target = box("target", {0, 0, 10});
    Light& far = light(LightType::Point, {0, 0, 17}, 10);
    Light& near = light(LightType::Point, {0, 0, 12}, 10);
    Light& sun = light(LightType::Directional, {0, 50, 0});
    light(LightType::Point, {0, 0, 40}, 10); // out of range
    Light& spot = light(LightType::Spot, {0, 0, 14}, 10);
    spot.transform().setEulerAngles({0, 180, 0}); // facing the target
    Light& dark = light(LightType::Point, {0, 0, 11}, 10);
    dark.intensity = 0;

    auto items = plan(3);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].renderer, &target);
    ASSERT_EQ(items[0].lightCount, 3);
    EXPECT_EQ(items[0].lights[0], &sun);
    EXPECT_EQ(items[0].lights[1], &near);
    EXPECT_EQ(items[0].lights[2], &spot);

    // One more slot adds the next nearest light and leaves the first three as they were.
    items = plan(4);
    ASSERT_EQ(items[0].lightCount, 4);
    EXPECT_EQ(items[0].lights[3], &far);
}

// The angle is the full cone. From (3, 0, 5) the target's centre is 3 across and 5 ahead, about 31
// degrees off the axis: a 30 degree cone reaches 15 and misses, a 120 degree one reaches 60 and
// hits. A light inside the box counts even when narrow and turned away.
TEST_F(FramePlanTest, SpotLightsCountOnlyWhereTheirConeReaches) {
    box("target", {0, 0, 10});
    struct Case {
        glm::vec3 at, euler;
        float angle;
        bool reaches;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 5}, {0, 0, 0}, 30, true, "pointing at it"},
        {{0, 0, 5}, {0, 180, 0}, 30, false, "pointing away"},
        {{3, 0, 5}, {0, 0, 0}, 30, false, "aimed past it, narrow"},
        {{3, 0, 5}, {0, 0, 0}, 120, true, "aimed past it, wide"},
        {{0.3f, 0, 9.8f}, {0, 180, 0}, 10, true, "inside it"},
    };
    for (const Case& c : cases) {
        Light& spot = light(LightType::Spot, c.at, 20);
        spot.transform().setEulerAngles(c.euler);
        spot.spotAngle = c.angle;
        const auto items = plan();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].lightCount, c.reaches ? 1 : 0) << c.what;
        // The light has to be gone before the next case, or its count would include this one.
        scene.destroy(spot.object());
        scene.finishFrame();
    }
}

TEST_F(FramePlanTest, NullRendererCountsDrawsAndTrianglesAsTheGlOneDoes) {
    box("a", {0, 0, 5});
    box("b", {1, 0, 5});
    box("behind", {0, 0, -5});
    // Three alike boxes under the same lights make one instanced draw.
    auto shared = std::make_shared<Material>();
    const auto mesh = primitives::box();
    for (int i = 0; i < 3; ++i) {
        MeshRenderer& r = box("alike", {float(i), 2, 5});
        r.setMaterial(shared);
        r.object().get<MeshFilter>()->mesh = mesh;
    }
    auto renderer = makeNullRenderer();
    renderer->render(scene, {1280, 720}, Screen());
    // Boxes a and b take a draw each and the three alike ones share a third. Triangles still count
    // per box, 5 x 12 = 60, and the box behind the camera adds to none of the figures.
    EXPECT_EQ(renderer->stats().drawCalls, 3);
    EXPECT_EQ(renderer->stats().triangles, 5 * 12);
    EXPECT_EQ(renderer->stats().visibleObjects, 5);
}

} // namespace
} // namespace creak::test
