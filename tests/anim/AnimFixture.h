#pragma once

#include "anim/TestLamp.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace creak::test {

// A scene with one animated object "Body" (child "Arm", grandchild "Arm/Hand" with a
// TestLamp) and a clip library the tests fill in code.
class AnimFixture : public ::testing::Test {
  protected:
    AnimFixture() {
        engine.loadScene("Empty");
        scene = engine.scene();
        body = &scene->create("Body");
        arm = &scene->create("Arm", &body->transform());
        hand = &scene->create("Hand", &arm->transform());
        lamp = hand->add<TestLamp>();
        bodyLamp = body->add<TestLamp>();
    }

    ClipLibrary& library() { return scene->service<AnimationSystem>().library(); }

    // A clip whose curve moves the object's x from 0 to `length` over its length, so the
    // x read back is the time the pose was sampled at.
    AnimationClip timeline(const std::string& name, float length, WrapMode wrap,
                           std::vector<ClipEvent> events = {}) {
        AnimationClip clip;
        clip.name = name;
        clip.length = length;
        clip.wrapMode = wrap;
        clip.curves.emplace_back(CurveTarget{"", CurveProperty::Position}, 3);
        clip.curves.back().key(0, {0, 0, 0}).key(length, {length, 0, 0});
        clip.events = std::move(events);
        clip.sortEvents();
        return clip;
    }

    // A clip that holds the object at x = `x`.
    AnimationClip holdAt(const std::string& name, float x) {
        AnimationClip clip;
        clip.name = name;
        clip.length = 1;
        clip.wrapMode = WrapMode::Loop;
        clip.curves.emplace_back(CurveTarget{"", CurveProperty::Position}, 3);
        clip.curves.back().key(0, {x, 0, 0}).key(1, {x, 0, 0});
        return clip;
    }

    // An Animation on `on` (the body by default) offering `clips`, added to the library.
    Animation& animate(std::vector<AnimationClip> clips, Object* on = nullptr,
                       bool playAutomatically = false) {
        Animation* a = (on ? on : body)->add<Animation>();
        a->playAutomatically = playAutomatically;
        for (AnimationClip& c : clips) {
            a->clips.push_back(c.name);
            library().add(std::move(c));
        }
        return *a;
    }

    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i)
            engine.frame(dt);
    }

    static float x(const Object& o) { return o.transform().localPosition().x; }
    float x() const { return x(*body); }

    Engine engine;
    Scene* scene = nullptr;
    Object* body = nullptr;
    Object* arm = nullptr;
    Object* hand = nullptr;
    TestLamp* lamp = nullptr;
    TestLamp* bodyLamp = nullptr;
};

} // namespace creak::test
