/*
 * Resolves path texts against the Lobby scene and compares the object found, or the reason for
 * finding none. A path starts with an object name, or with @ and a component type, goes down to a
 * child after a slash, and picks by number with #.
 */
#include "app/ObjectPath.h"

#include "FixtureScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

using namespace creak;

TEST(ObjectPath, FindsObjectsByNameComponentChildAndIndex) {
    Engine engine;
    test::registerFixtureScenes(engine);
    engine.loadScene("Lobby");
    const Scene& s = *engine.scene();
    struct Case {
        const char* path;
        const char* name;  // expected object, or nullptr
        const char* tag;   // to tell same-named objects apart
        const char* error; // part of the error when it fails
    };
    // Numbers count from 1: Hall/#2 is Hall's second child, and Door#1 the first object named
    // Door. A bare Door matches two objects and is refused rather than settled by taking the
    // first.
    for (const Case& c :
         {Case{"Player", "Player", "Untagged", nullptr}, Case{"Key", "Key", "Untagged", nullptr},
          Case{"@Walker", "Player", "Untagged", nullptr},
          Case{"Hall/#2", "Door", "dooropen", nullptr}, Case{"Door#1", "Door", "door", nullptr},
          Case{"Hall/Door#2", "Door", "dooropen", nullptr},
          Case{"Door", nullptr, nullptr, "2 objects match"},
          Case{"Door#3", nullptr, nullptr, "only 2"},
          Case{"Nobody", nullptr, nullptr, "no object named \"Nobody\""},
          Case{"Hall/#3", nullptr, nullptr, "has no child #3"},
          Case{"@Nothing", nullptr, nullptr, "no component type"},
          Case{"Player/Camera", nullptr, nullptr, "no child \"Camera\""}}) {
        std::string error;
        const Object* o = resolveObjectPath(s, c.path, error);
        if (c.name) {
            ASSERT_NE(o, nullptr) << c.path << ": " << error;
            EXPECT_EQ(o->name(), c.name) << c.path;
            EXPECT_EQ(o->tag(), c.tag) << c.path;
        } else {
            EXPECT_EQ(o, nullptr) << c.path;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
        }
    }
}
