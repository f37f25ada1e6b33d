/*
 * Builds the small scene that scenario tests run against. Its components turn input and time into
 * plain fields and log lines, and the reflection entries make the fields reachable by name, so a
 * script can check them from outside. The scene is registered as a function that creates its
 * objects in the Scene it is given.
 */
#include "FixtureScenes.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/ScreenElement.h"
#include "platform/reflect/Registry.h"

namespace creak::test {

namespace {

// Walks along +z at `speed` while "w" is held.
class Walker : public Component {
  public:
    float speed = 2;
    int frames = 0;
    bool sprint = false;
    void update() override {
        ++frames;
        // Scaled by the frame's length, so at speed 2 fifty frames of 0.02 s move it 2 units.
        if (input().key(Key::W)) transform().translate({0, 0, speed * time().deltaTime});
        if (input().keyDown(Key::Space)) log::info("Walker Jump");
    }
    void setSpeed(float s) { speed = s; }
};

// Counts the touches that land on it; its rectangle is the bottom-left quarter of the screen.
class Pad : public Component, public ScreenElement {
  public:
    int presses = 0;
    glm::vec2 lastTouch{0};
    int mouseDowns = 0;
    glm::vec2 mouseAt{0};
    // The size is fixed and does not follow the window: 640 by 360 is a quarter of a 1280 by 720
    // screen.
    std::optional<ScreenRect> screenRect() const override { return ScreenRect{{0, 0}, {640, 360}}; }
    void update() override {
        if (input().mouseButtonDown(1)) ++mouseDowns;
        mouseAt = input().mousePosition();
        for (const Touch& t : input().touches()) {
            if (!screenRect()->contains(t.position)) continue;
            // A touch in any phase updates the position while it is inside, but it counts as a
            // press just in the phase Began.
            lastTouch = t.position;
            if (t.phase == TouchPhase::Began) ++presses;
        }
    }
};

class Timer : public Component {
  public:
    bool done = false;
    void start() override { startRoutine(run()); }
    Routine run() {
        // The routine is suspended here and goes on once 2 seconds have passed, so frames keep
        // running meanwhile.
        co_await seconds(2);
        done = true;
        log::info("Timer Done");
    }
};

const auto reflectWalker = Type<Walker>("Walker")
                               .field("speed", &Walker::speed)
                               .field("frames", &Walker::frames)
                               .field("sprint", &Walker::sprint)
                               .op("setSpeed", &Walker::setSpeed);
const auto reflectPad = Type<Pad>("Pad")
                            .field("presses", &Pad::presses)
                            .field("lastTouch", &Pad::lastTouch)
                            .field("mouseDowns", &Pad::mouseDowns)
                            .field("mouseAt", &Pad::mouseAt);
const auto reflectTimer = Type<Timer>("Timer").field("done", &Timer::done);

} // namespace

void registerFixtureScenes(Engine& engine) {
    engine.scenes().add("Lobby", [](Scene& s) {
        s.create("Player").add<Walker>();
        Object& hall = s.create("Hall");
        // Two children of Hall share the name Door, so a path needs a number to pick one; their
        // tags tell them apart.
        s.create("Door", &hall.transform()).setTag("door");
        Object& second = s.create("Door", &hall.transform());
        second.setTag("dooropen");
        second.transform().setPosition({0, 0, 10});
        Object& hidden = s.create("Key");
        hidden.setActive(false);
        s.create("Controls").add<Pad>();
        s.create("Clock").add<Timer>();
    });
}

} // namespace creak::test
