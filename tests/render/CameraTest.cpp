#include "RenderFixture.h"
#include "platform/core/MathUtil.h"

#include <glm/gtc/matrix_transform.hpp>

namespace creak::test {
namespace {

using CameraTest = RenderFixture;

TEST_F(CameraTest, ViewportPointsAreNotMirrored) {
    struct Case {
        glm::vec3 world;
        glm::vec3 expected; // viewport x, y and distance; NAN where only a side is checked
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 5}, {0.5f, 0.5f, 5}, "straight ahead: the centre"},
        {{1, 0, 5}, {NAN, 0.5f, 5}, "to the right"},
        {{0, 1, 5}, {0.5f, NAN, 5}, "above"},
        {{0, 0, -5}, {NAN, NAN, -5}, "behind"},
    };
    for (const Case& c : cases) {
        const glm::vec3 v = camera->worldToViewportPoint(c.world);
        if (!std::isnan(c.expected.x)) {
            EXPECT_NEAR(v.x, c.expected.x, 1e-5) << c.what;
        }
        if (!std::isnan(c.expected.y)) {
            EXPECT_NEAR(v.y, c.expected.y, 1e-5) << c.what;
        }
        EXPECT_NEAR(v.z, c.expected.z, 1e-4) << c.what;
    }
    EXPECT_GT(camera->worldToViewportPoint({1, 0, 5}).x, 0.5f);
    EXPECT_GT(camera->worldToViewportPoint({0, 1, 5}).y, 0.5f);
}

TEST_F(CameraTest, FieldOfViewSpansThePicture) {
    // A point on the top edge of a 60 degree view, and on the right edge for 16:9.
    const float d = 10, halfHeight = d * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(camera->worldToViewportPoint({0, halfHeight, d}).y, 1, 1e-4);
    EXPECT_NEAR(camera->worldToViewportPoint({halfHeight * 16 / 9, 0, d}).x, 1, 1e-4);
    EXPECT_NEAR(camera->worldToScreenPoint({halfHeight * 16 / 9, halfHeight, d}).x, 1280, 0.1);
}

TEST_F(CameraTest, FollowsItsTransform) {
    // Turned to face +X (yaw 90), a point at +X is straight ahead and one at +Z is
    // on the left.
    camera->transform().setPosition({0, 2, 0});
    camera->transform().setEulerAngles({0, 90, 0});
    const glm::vec3 ahead = camera->worldToViewportPoint({5, 2, 0});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4);
    EXPECT_NEAR(ahead.z, 5, 1e-4);
    EXPECT_LT(camera->worldToViewportPoint({5, 2, 2}).x, 0.5f);
}

TEST_F(CameraTest, ReplacedProjectionMirrorsAndResets) {
    const glm::vec3 right(1, 0, 5);
    camera->setProjectionMatrix(camera->projectionMatrix() *
                                glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)));
    EXPECT_LT(camera->worldToViewportPoint(right).x, 0.5f);
    camera->resetProjectionMatrix();
    EXPECT_GT(camera->worldToViewportPoint(right).x, 0.5f);
}

TEST_F(CameraTest, MainIsTheTaggedCamera) {
    Object& other = scene.create("Other");
    other.add<Camera>();
    EXPECT_EQ(Camera::main(scene), camera);
    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(scene), other.get<Camera>());
}

} // namespace
} // namespace creak::test
