/*
 * Gives render tests a small scene to fill: an engine, a scene and a tagged main camera are ready
 * before the test body runs. Helpers then add boxes and lights and return the new component for
 * further changes.
 */
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

namespace creak::test {

// An empty scene with a camera at the origin looking along +Z, 1280x720.
struct RenderFixture : ::testing::Test {
    RenderFixture() {
        engine.input().setScreenSize({1280, 720});
        Object& o = scene.create("Main Camera");
        o.setTag(std::string(Camera::kMainCameraTag));
        camera = o.add<Camera>();
    }

    // Each call makes a new mesh and a new material, so two boxes share neither unless the test
    // replaces them.
    MeshRenderer& box(const std::string& name, glm::vec3 at,
                      std::string_view shader = shaders::kDiffuse) {
        Object& o = scene.create(name);
        o.transform().setPosition(at);
        o.add<MeshFilter>()->mesh = primitives::box();
        MeshRenderer* r = o.add<MeshRenderer>();
        r->setMaterial(std::make_shared<Material>(shader, name));
        return *r;
    }

    Light& light(LightType type, glm::vec3 at, float range = 10) {
        Object& o = scene.create("Light");
        o.transform().setPosition(at);
        Light* l = o.add<Light>();
        l->type = type;
        l->range = range;
        return *l;
    }

    Engine engine;
    // Built from the engine, so it must stay declared after it: members are constructed in this
    // order and destroyed in reverse, and the scene goes first.
    Scene scene{engine, "Test"};
    Camera* camera = nullptr;
};

} // namespace creak::test
