/*
 * Checks clip playback on the Animation component: time and wrapping, events, binding curves to
 * objects and fields, finding clips by name, default clips and calls through reflection. A test
 * puts clips in the library, starts one by name, steps the engine by fixed frames and reads the
 * result back. With timeline clips x equals the sampled time in seconds, so most expected numbers
 * are sums of frame times, wrapped or clamped to the clip length. Events and driven fields are
 * read from TestLamp components, and warnings from a LogCapture.
 */
#include "anim/AnimFixture.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/reflect/Registry.h"

#include <cstdlib>
#include <filesystem>

namespace creak::test {
namespace {

class AnimationTest : public AnimFixture {};

struct WrapCase {
    WrapMode wrap;
    int frames; // of 0.25 s, on a clip 1 s long
    float x;    // the pose: the time it was sampled at
    bool playing;
    // The state's own clock, kept apart from x because the two differ once a Once clip has ended:
    // the pose stays at 1 while the time is back at 0.
    float time;
};

TEST_F(AnimationTest, WrapModesDecideWhatHappensAtTheEnd) {
    const WrapCase cases[] = {
        {WrapMode::Once, 2, 0.5f, true, 0.5f},
        {WrapMode::Once, 4, 1.f, false, 0.f}, // stops at its end, leaving the end pose
        {WrapMode::Once, 7, 1.f, false, 0.f},
        {WrapMode::Loop, 4, 0.f, true, 0.f},
        {WrapMode::Loop, 5, 0.25f, true, 0.25f},
        {WrapMode::Loop, 11, 0.75f, true, 0.75f},
        {WrapMode::ClampForever, 4, 1.f, true, 1.f},
        {WrapMode::ClampForever, 9, 1.f, true, 1.f},
    };
    int n = 0;
    for (const WrapCase& c : cases) {
        // Wrap modes repeat in the table and all rows share one library, so the counter gives each
        // row a clip name of its own.
        const std::string name = std::string(wrapModeName(c.wrap)) + std::to_string(++n);
        SCOPED_TRACE(name + " after " + std::to_string(c.frames) + " frames");
        // A new object per row keeps the pose and states of the row before out of the result.
        Object& o = scene->create(name);
        Animation& a = animate({timeline(name, 1, c.wrap)}, &o);
        ASSERT_TRUE(a.play(name));
        // For example, 11 frames are 2.75 s, which a loop of 1 s shows as 0.75, while a Once clip
        // after 7 frames stays at 1.
        frames(c.frames, 0.25f);
        EXPECT_FLOAT_EQ(x(o), c.x);
        EXPECT_EQ(a.isPlaying(name), c.playing);
        EXPECT_EQ(a.isPlaying(), c.playing);
        EXPECT_FLOAT_EQ(a.state(name)->time(), c.time);
        scene->destroy(o);
    }
}

// One row of the speed table. The expected x is startAt + speed * timeScale * 1 s, wrapped into
// the 2 s loop: starting at 0.5 with speed -1 gives -0.5, which wraps to 1.5.
struct SpeedCase {
    const char* what;
    float speed;
    float timeScale;
    float startAt;
    float x; // after four frames of 0.25 s on a 2 s loop
};

TEST_F(AnimationTest, ClipsAdvanceWithSpeedAndScaledFrameTime) {
    const SpeedCase cases[] = {
        {"speed 0 holds the pose", 0, 1, 0.5f, 0.5f},
        {"speed 0 holds from the start", 0, 1, 0, 0},
        {"speed 1", 1, 1, 0, 1},
        {"speed 2", 2, 1, 0, 0}, // twice round 1 s: 2 s wraps to 0
        {"speed 0.5", 0.5f, 1, 0, 0.5f},
        {"backwards wraps", -1, 1, 0.5f, 1.5f},
        {"half time scale", 1, 0.5f, 0, 0.5f},
        {"paused game", 1, 0, 0.25f, 0.25f},
    };
    int n = 0;
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "speed" + std::to_string(++n);
        Object& o = scene->create(name);
        Animation& a = animate({timeline(name, 2, WrapMode::Loop)}, &o);
        a.play(name);
        a.setSpeed(name, c.speed);
        // Set after play, so that the row's start time is what the first frame advances from.
        a.setTime(name, c.startAt);
        // Time scale belongs to the engine and not to the clip, so it slows frames of 0.25 s to
        // 0.125 s at a scale of 0.5 and leaves the pose where it was at 0.
        engine.time().timeScale = c.timeScale;
        frames(4, 0.25f);
        EXPECT_FLOAT_EQ(x(o), c.x);
        EXPECT_TRUE(a.isPlaying(name));
        engine.time().timeScale = 1;
        scene->destroy(o);
    }
}

TEST_F(AnimationTest, FiguresPlayTheirOwnClipOfASharedName) {
    Object& beetle = scene->create("Beetle");
    Object& grandpa = scene->create("Grandpa");
    // Each figure offers one clip whose name ends in "/idle". The short name is looked up among
    // the clips of the Animation that is asked, so the same call gives 3 on one object and 7 on
    // the other.
    Animation& a = animate({holdAt("Skalbagge/idle", 3)}, &beetle);
    Animation& b = animate({holdAt("Grandpa/idle", 7)}, &grandpa);
    ASSERT_TRUE(a.play("idle"));
    ASSERT_TRUE(b.play("idle"));
    frames(1, 0.1f);
    EXPECT_FLOAT_EQ(x(beetle), 3);
    EXPECT_FLOAT_EQ(x(grandpa), 7);
    EXPECT_TRUE(a.isPlaying("idle"));
    // The full name reaches the same state as the short one.
    EXPECT_TRUE(b.isPlaying("Grandpa/idle"));
}

TEST_F(AnimationTest, SettingTheTimeJumpsThePose) {
    Animation& a = animate(
        {timeline("PlayerRiseBur", 5, WrapMode::Once), timeline("Spin", 2, WrapMode::Loop)});
    a.play("PlayerRiseBur");
    frames(2, 0.25f);
    a.setTime("PlayerRiseBur", 3);
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(x(), 3.25f);
    // 3.25 s of a 5 s clip.
    EXPECT_FLOAT_EQ(a.state("PlayerRiseBur")->normalizedTime(), 0.65f);

    // Speed 0 lets the frame apply the new time without adding to it, so x is exactly 0.2 * 5 = 1.
    a.state("PlayerRiseBur")->speed = 0;
    a.state("PlayerRiseBur")->setNormalizedTime(0.2f);
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(x(), 1);

    // Past the end of a once clip: the next frame shows the end and stops it.
    a.state("PlayerRiseBur")->speed = 1;
    a.setTime("PlayerRiseBur", 9);
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(x(), 5);
    EXPECT_FALSE(a.isPlaying("PlayerRiseBur"));

    // A looping clip reads its time within one pass.
    a.play("Spin");
    a.setTime("Spin", 7);
    // 7 s on a 2 s loop is three passes and 1 s. The state gives the wrapped time at once, before
    // a frame has run.
    EXPECT_FLOAT_EQ(a.state("Spin")->time(), 1);
    a.setSpeed("Spin", 0);
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(x(), 1);
}

// Events at 0, 0.5 and 1 s of a 1 s clip, counted after a run of equal frames.
struct EventCase {
    const char* what;
    WrapMode wrap;
    float speed;
    float startAt;
    float dt;
    int frames;
    // How often each event is expected in the whole run.
    int atStart, atHalf, atEnd;
};

TEST_F(AnimationTest, EventsFireOncePerPassAtTheirTime) {
    // An event on the exact time where a frame ends waits for the next frame, except at the end of
    // the clip, where closing the pass raises it. So one frame of 2.5 s raises the start event at
    // 0, 1 and 2 s, the middle one at 0.5 and 1.5 s but not yet at 2.5 s, and the end one at 1 and
    // 2 s.
    const EventCase cases[] = {
        {"loop, small frames, two passes", WrapMode::Loop, 1, 0, 0.125f, 16, 2, 2, 2},
        {"loop, frames land on the events", WrapMode::Loop, 1, 0, 0.5f, 4, 2, 2, 2},
        {"a frame steps over the middle", WrapMode::Loop, 1, 0, 0.75f, 1, 1, 1, 0},
        {"one frame spans several passes", WrapMode::Loop, 1, 0, 2.5f, 1, 3, 2, 2},
        {"loop backwards, two passes", WrapMode::Loop, -1, 0, 0.125f, 16, 2, 2, 2},
        {"loop backwards from the middle", WrapMode::Loop, -2, 0.75f, 0.25f, 2, 1, 1, 1},
        {"once clip, then stopped", WrapMode::Once, 1, 0, 0.25f, 12, 1, 1, 1},
        {"once clip stepped over whole", WrapMode::Once, 1, 0, 3, 1, 1, 1, 1},
        {"once clip backwards from its end", WrapMode::Once, -1, 1, 0.25f, 6, 1, 1, 1},
        {"clamped clip holds silently", WrapMode::ClampForever, 1, 0, 0.25f, 12, 1, 1, 1},
        {"speed 0 raises nothing", WrapMode::Loop, 0, 0.5f, 0.25f, 8, 0, 0, 0},
    };
    int n = 0;
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "events" + std::to_string(++n);
        Object& o = scene->create(name);
        // The probe has to sit on the animated object itself, as that is where events are
        // delivered.
        auto* probe = o.add<TestLamp>();
        // The events are listed out of time order on purpose of the data: timeline sorts them.
        // Each carries a different value, which shows up in the recorded call text, as in "count
        // 3".
        Animation& a = animate(
            {timeline(
                name, 1, c.wrap,
                {{1, "count", Value(3)}, {0, "creak", Value()}, {0.5f, "step", Value(0.5f)}})},
            &o);
        a.play(name);
        a.setSpeed(name, c.speed);
        // Moving the time by hand raises nothing for the events it jumps over: the backwards Once
        // row starts at 1 and still counts each event once.
        a.setTime(name, c.startAt);
        frames(c.frames, c.dt);
        EXPECT_EQ(probe->callsOf("creak"), c.atStart);
        EXPECT_EQ(probe->callsOf("step 0.5"), c.atHalf);
        EXPECT_EQ(probe->callsOf("count 3"), c.atEnd);
        scene->destroy(o);
    }
}

TEST_F(AnimationTest, EventsComeInTimeOrderInTheFrameThatReachesThem) {
    Animation& a = animate({timeline("Walk", 1, WrapMode::Loop,
                                     {{0.25f, "step", Value(1)}, {0.75f, "step", Value(0.5f)}})});
    a.play("Walk");
    frames(3, 0.3f); // 0.3, 0.6, 0.9 s
    // Stops the test on a wrong count, since the lines below index into the calls.
    ASSERT_EQ(bodyLamp->calls.size(), 2u);
    EXPECT_EQ(bodyLamp->calls[0].what, "step 1");
    // The recorded time is that of the frame that passed the event, 0.3, and not the event's own
    // 0.25.
    EXPECT_NEAR(bodyLamp->calls[0].time, 0.3, 1e-6);
    EXPECT_EQ(bodyLamp->calls[1].what, "step 0.5");
    EXPECT_NEAR(bodyLamp->calls[1].time, 0.9, 1e-6);
    // Events go to the components of the animated object only.
    EXPECT_TRUE(lamp->calls.empty());
}

TEST_F(AnimationTest, AnEventWithoutReceiverWarnsOnceAndPlaybackGoesOn) {
    Animation& a = animate({timeline("Hum", 1, WrapMode::Loop, {{0.5f, "hum", Value()}})});
    a.play("Hum");
    LogCapture log;
    // Quiet mode is switched by a free function and has to be turned off again by hand. Keep
    // ASSERT checks out of the stretch between, because a failing one returns from the test at
    // once and would leave the log quiet.
    log::setQuiet(true);
    frames(12, 0.25f);
    log::setQuiet(false);
    // Twelve frames are 3 s, so the event at 0.5 s comes round three times but may warn just once.
    int warnings = 0;
    for (const std::string& line : log.lines())
        warnings += line.find("\"hum\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(a.isPlaying("Hum"));
}

TEST_F(AnimationTest, AnEventMaySwitchTheClipThatRaisedIt) {
    Animation& a = animate(
        {timeline("Fall", 1, WrapMode::Once, {{0.5f, "switchClip", Value()}}), holdAt("Rise", 7)});
    // The lamp starts this clip while it handles the event, so the Animation changes clips in the
    // middle of raising Fall's events and has to come through that intact.
    bodyLamp->switchTo = "Rise";
    a.play("Fall");
    frames(4, 0.25f); // the event at 0.5 s comes in the third frame, "Rise" shows from the fourth
    EXPECT_EQ(bodyLamp->callsOf("switchClip"), 1);
    EXPECT_FALSE(a.isPlaying("Fall"));
    EXPECT_TRUE(a.isPlaying("Rise"));
    EXPECT_FLOAT_EQ(x(), 7);
}

TEST_F(AnimationTest, CurvesDriveDescendantsAndReflectedFields) {
    AnimationClip clip;
    clip.name = "Reach";
    clip.length = 2;
    // Adds a curve and returns a reference into the clip's list, so that keys can be chained on.
    // Use the reference before the next call, as growing the list can leave it dangling.
    auto curve = [&](std::string path, CurveProperty p, int channels, std::string component = {},
                     std::string field = {}) -> Curve& {
        clip.curves.emplace_back(
            CurveTarget{std::move(path), p, std::move(component), std::move(field)}, channels);
        return clip.curves.back();
    };
    curve("Arm", CurveProperty::Rotation, 3).key(0, {0, 0, 0}).key(2, {0, 360, 0});
    curve("Arm/Hand", CurveProperty::Position, 3).key(0, {0, 0, 0}).key(2, {0, 4, 0});
    curve("Arm/Hand", CurveProperty::Scale, 3).key(0, {1, 1, 1}).key(2, {3, 3, 3});
    curve("Arm/Hand", CurveProperty::Field, 1, "TestLamp", "intensity").key(0, {0}).key(2, {8});
    // Without the hold, a value halfway through would be ambiguous: at 1 s this pair interpolates
    // to 1/3.
    curve("Arm/Hand", CurveProperty::Field, 1, "TestLamp", "lit").key(0, {1}).key(1.5f, {0});
    curve("Arm/Hand", CurveProperty::Field, 4, "TestLamp", "color")
        .key(0, {1, 1, 1, 1})
        .key(2, {0, 0.5f, 1, 0});
    Animation& a = animate({clip});
    a.play("Reach");
    frames(4, 0.25f); // 1 s: half way

    // One key pair turns past 180 degrees, as the angles interpolate per axis.
    const glm::quat turned = arm->transform().localRotation();
    // 0 and 360 degrees are the same rotation, so blending quaternions would show no turn at all
    // here. Blending the angles gives 180 at half time.
    EXPECT_NEAR(std::abs(glm::dot(turned, eulerToQuat({0, 180, 0}))), 1, 1e-5);
    EXPECT_NEAR(hand->transform().localPosition().y, 2, 1e-5);
    EXPECT_NEAR(hand->transform().localScale().x, 2, 1e-5);
    // The arm turns about the y axis and neither parent is moved, so the world height equals the
    // local one.
    EXPECT_NEAR(hand->transform().position().y, 2, 1e-5);
    EXPECT_FLOAT_EQ(lamp->intensity, 4);
    EXPECT_TRUE(lamp->lit); // a bool holds each key until the next, where a float would be 1/3
    EXPECT_FLOAT_EQ(lamp->color.a, 0.5f);
    EXPECT_FLOAT_EQ(lamp->color.g, 0.75f);
    // The body has a TestLamp too. It stays untouched because the curve's path picks the object
    // before the component is looked up.
    EXPECT_FLOAT_EQ(bodyLamp->intensity, 0);
}

TEST_F(AnimationTest, CurvesThatCannotBindWarnOnceAndTheRestStillPlay) {
    AnimationClip clip = timeline("Broken", 1, WrapMode::Loop);
    // Three curves fail in three ways: no object at the path, no such component on the object, and
    // one channel for a colour that takes four. The timeline's own curve comes first and must go
    // on working.
    clip.curves.emplace_back(CurveTarget{"Arm/Missing", CurveProperty::Position}, 3);
    clip.curves.back().key(0, {1, 1, 1});
    clip.curves.emplace_back(CurveTarget{"Arm", CurveProperty::Field, "TestLamp", "intensity"}, 1);
    clip.curves.back().key(0, {1});
    clip.curves.emplace_back(CurveTarget{"Arm/Hand", CurveProperty::Field, "TestLamp", "color"}, 1);
    clip.curves.back().key(0, {1});
    Animation& a = animate({clip});
    LogCapture log;
    log::setQuiet(true);
    a.play("Broken");
    frames(2, 0.25f);
    a.stop();
    a.play("Broken"); // binds again
    frames(2, 0.25f);
    log::setQuiet(false);
    // One line for each curve that cannot bind, although the clip was bound twice.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("no object at 'Arm/Missing'"));
    EXPECT_TRUE(log.contains("\"Arm\" has no TestLamp"));
    EXPECT_TRUE(log.contains("TestLamp.color is a colour"));
    // The second play starts from 0, and two frames bring the good curve to 0.5.
    EXPECT_FLOAT_EQ(x(), 0.5f);
}

TEST_F(AnimationTest, TheDefaultClipPlaysWhenFirstActive) {
    Object& auto_ = scene->create("Auto");
    Object& still = scene->create("Still");
    Animation& a = animate({holdAt("idle", 2)}, &auto_, true);
    // Set after the component was added, yet in time: automatic play happens in the first frame.
    a.clip = "idle";
    a.clips.clear(); // the default clip needs no listing
    Animation& b = animate({holdAt("idle2", 2)}, &still, false);
    b.clip = "idle2";
    frames(1, 0.1f);
    EXPECT_TRUE(a.isPlaying("idle"));
    EXPECT_FLOAT_EQ(x(auto_), 2);
    EXPECT_FALSE(b.isPlaying());
    // Without a name, play takes the default clip, also when automatic play is off.
    b.play();
    EXPECT_TRUE(b.isPlaying("idle2"));
}

TEST_F(AnimationTest, UnknownClipsAreRefusedWithOneWarning) {
    Animation& a = animate({holdAt("idle", 1)});
    library().add(holdAt("Unlisted", 1));
    LogCapture log;
    log::setQuiet(true);
    // Names are matched by case, so "Idle" does not find "idle".
    EXPECT_FALSE(a.play("Idle"));
    EXPECT_FALSE(a.crossFade("Idle"));
    EXPECT_FALSE(a.play("Unlisted")); // in the library, but not one of this object's clips
    a.clips.push_back("Lost");        // listed, but in no library
    EXPECT_FALSE(a.play("Lost"));
    // The length of a clip that cannot be found is 0.
    EXPECT_EQ(a.length("Lost"), 0);
    log::setQuiet(false);
    // One warning per name and not per call: "Idle" is refused twice and "Lost" is asked for
    // twice, but "Idle", "Unlisted" and "Lost" give one line each.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_FALSE(a.isPlaying("Idle"));
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(AnimationTest, StopRewindsAndKeepsThePose) {
    Animation& a = animate({timeline("Open", 1, WrapMode::Once), holdAt("Other", 3)});
    a.play("Open");
    frames(2, 0.25f);
    a.stop("Open");
    frames(2, 0.25f);
    EXPECT_FALSE(a.isPlaying("Open"));
    EXPECT_FLOAT_EQ(a.state("Open")->time(), 0);
    // Stopping resets the clock without sampling the clip again, so the body stays where the
    // second frame left it. Playing again then starts from 0 and gives 0.25.
    EXPECT_FLOAT_EQ(x(), 0.5f);
    a.play("Open");
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(x(), 0.25f);
    a.stop();
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(AnimationTest, OperationsAreReachableByName) {
    Animation& a = animate({timeline("Open", 2, WrapMode::Once), holdAt("idle", 5)});
    ASSERT_TRUE(reflect::callOperation(a, "play", {Value("Open")}));
    // Holds the clip still, so the time set next is the x read after the frame.
    ASSERT_TRUE(reflect::callOperation(a, "setSpeed", {Value("Open"), Value(0.f)}));
    ASSERT_TRUE(reflect::callOperation(a, "setTime", {Value("Open"), Value(1.5f)}));
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(x(), 1.5f);
    ASSERT_TRUE(reflect::callOperation(a, "setNormalizedTime", {Value("Open"), Value(0.25f)}));
    frames(1, 0.25f);
    // A quarter of the 2 s clip.
    EXPECT_FLOAT_EQ(x(), 0.5f);
    ASSERT_TRUE(reflect::callOperation(a, "crossFade", {Value("idle"), Value(0.5f)}));
    frames(2, 0.25f);
    // Two frames of 0.25 s complete the 0.5 s fade, leaving idle alone at 5.
    EXPECT_FLOAT_EQ(x(), 5);
    ASSERT_TRUE(reflect::callOperation(a, "stop", {Value("idle")}));
    EXPECT_FALSE(a.isPlaying());
    a.clip = "idle";
    ASSERT_TRUE(reflect::callOperation(a, "playDefault", {}));
    EXPECT_TRUE(a.isPlaying("idle"));
    ASSERT_TRUE(reflect::callOperation(a, "stopAll", {}));
    EXPECT_FALSE(a.isPlaying());

    const TypeInfo* type = reflect::find("Animation");
    // An ASSERT, because the type is dereferenced in the loop below.
    ASSERT_NE(type, nullptr);
    for (const char* field : {"clips", "clip", "playAutomatically"})
        EXPECT_NE(reflect::findField(*type, field), nullptr) << field;
}

TEST_F(AnimationTest, ACopyOfATemplatePlaysItsDefaultClip) {
    library().add(holdAt("Spin", 4));
    Object& t = scene->createTemplate("Gear");
    auto* a = t.add<Animation>();
    // The clip is named just here and not in the list of clips. Automatic play is left at the
    // component's default, which this test needs to be on.
    a->clip = "Spin";
    Object& copy = scene->instantiate(t, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    frames(1, 0.1f);
    EXPECT_TRUE(copy.get<Animation>()->isPlaying("Spin"));
    EXPECT_FLOAT_EQ(x(copy), 4);
    // The template carries the same component but must not play itself.
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, TheSceneHoldsTheClipsItsAnimationsOfferAndALibraryHas) {
    Animation& a = animate({holdAt("Walk", 0), holdAt("idle", 0)});
    // Offered by the body but in no library, so it has to be missing from the result.
    a.clips.push_back("Unwritten");
    a.clip = "Walk";
    // Clips count even when the object offering them is inactive.
    body->setActive(false);
    ClipLibrary::forEngine(engine).add(holdAt("GearSpin", 1));
    // The opposite case: a library has it, but no Animation offers it.
    ClipLibrary::forEngine(engine).add(holdAt("Unused", 1));
    Object& gear = scene->createTemplate("Gear");
    gear.add<Animation>()->clip = "GearSpin";
    // The names come sorted by character code, capitals before small letters. Walk appears once
    // although it is both listed and the default, and GearSpin is there although a template alone
    // uses it.
    EXPECT_EQ(clipNamesIn(*scene), (std::vector<std::string>{"GearSpin", "Walk", "idle"}));
}

TEST_F(AnimationTest, AnInactiveObjectDoesNotAdvance) {
    Animation& a = animate({timeline("Walk", 2, WrapMode::Loop)});
    a.play("Walk");
    frames(1, 0.25f);
    body->setActive(false);
    frames(2, 0.25f);
    body->setActive(true);
    frames(1, 0.25f);
    // One frame before and one after the pause make 0.5 s; counting the two inactive frames would
    // give 1.
    EXPECT_FLOAT_EQ(x(), 0.5f);
}

TEST_F(AnimationTest, ClipsFromAFilePlayOnTheirObjects) {
    // Without the variable the fixtures are looked up from the working directory, which then has
    // to be the project root.
    const char* root = std::getenv("CREAK_ROOT");
    const std::filesystem::path dir =
        std::filesystem::path(root ? root : ".") / "tests/anim/fixtures";
    // A failed load ends the test here and prints the returned text, before the missing clips can
    // confuse the checks below.
    ASSERT_EQ(library().loadFile(dir / "doors.clip"), "");
    Object& door = scene->create("Door");
    // Curves find their targets by path below the animated object, so the names and nesting of
    // these children have to match the clip file.
    Object& hinge = scene->create("Hinge", &door.transform());
    Object& panel = scene->create("Panel", &hinge.transform());
    auto* panelLamp = panel.add<TestLamp>();
    auto* doorLamp = door.add<TestLamp>();
    Animation* a = door.add<Animation>();
    a->clips = {"HouseDoorOpen", "HouseDoorClose"};
    EXPECT_FLOAT_EQ(a->length("HouseDoorOpen"), 1.2f);
    a->play("HouseDoorOpen");
    frames(3, 0.2f);
    // 0.6 s is half of the 1.2 s clip, so the panel's green is halfway too.
    EXPECT_NEAR(panelLamp->color.g, 0.5f, 1e-5);
    frames(3, 0.2f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_NEAR(std::abs(glm::dot(hinge.transform().localRotation(), eulerToQuat({0, 90, 0}))), 1,
                1e-5);
    // The events arrive at the lamp on the door, which holds the Animation, while the panel's lamp
    // is driven by a curve.
    EXPECT_EQ(doorLamp->callsOf("creak"), 1);
    EXPECT_EQ(doorLamp->callsOf("settle open"), 1);
    a->play("HouseDoorClose");
    // Eight frames give the closing clip 1.6 s to raise its settle event and bring the hinge back
    // to no rotation.
    frames(8, 0.2f);
    EXPECT_EQ(doorLamp->callsOf("settle closed"), 1);
    EXPECT_NEAR(std::abs(glm::dot(hinge.transform().localRotation(), glm::quat(1, 0, 0, 0))), 1,
                1e-5);
}

} // namespace
} // namespace creak::test
