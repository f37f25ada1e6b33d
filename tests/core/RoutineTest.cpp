/*
 * Steps coroutines and delayed calls through the engine one frame at a time and checks on which
 * frame each effect lands. Sequencer's routines append a word to steps after a wait, so that
 * vector records both order and timing, while calls counts the delayed calls. The expectations
 * take 60 default frames as one second. Routines are passed to startRoutine as objects or started
 * by their registered names, and they end by finishing, by being stopped, or together with their
 * host.
 */
#include "Probe.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

#include <gtest/gtest.h>

using namespace creak;
using namespace creak::test;

namespace {

class Sequencer : public Component {
  public:
    std::vector<std::string> steps;
    bool gate = false;
    int calls = 0;

    Routine timed() {
        steps.push_back("begin");
        co_await seconds(1);
        steps.push_back("after 1 s");
        co_await nextFrame();
        steps.push_back("next frame");
    }
    Routine real() {
        co_await realSeconds(0.5f);
        steps.push_back("real");
    }
    Routine gated() {
        co_await until([this] { return gate; });
        steps.push_back("gate");
    }
    Routine inner() {
        co_await seconds(0.5f);
        steps.push_back("inner");
    }
    // Awaiting another routine suspends this one until inner has finished, so inner is recorded
    // before outer.
    Routine outer() {
        co_await inner();
        steps.push_back("outer");
    }
    // Has no end of its own, so a test that sees it gone knows that something stopped it.
    Routine forever() {
        for (;;) {
            co_await nextFrame();
            steps.push_back("tick");
        }
    }
    Routine fixed() {
        co_await nextFixedStep();
        steps.push_back("fixed");
    }
    void count() { ++calls; }
    // Asks for itself again with no delay while it is still running, the case that would loop
    // without end if new calls were served in the same frame.
    void rescheduleSelf() {
        ++calls;
        invoke("rescheduleSelf", 0);
    }
};

// Only what the tests start by name is registered; the other routines are handed over as Routine
// objects.
const auto reflectSequencer = Type<Sequencer>("TestSequencer")
                                  .op("timed", &Sequencer::timed)
                                  .op("count", &Sequencer::count)
                                  .op("rescheduleSelf", &Sequencer::rescheduleSelf);

struct RoutineTest : ::testing::Test {
    // Members are initialised in this order: the scene must exist before host, and host before
    // seq.
    EngineFixture f;
    Object& host = f.scene.create("Host");
    Sequencer& seq = *host.add<Sequencer>();
};

} // namespace

TEST_F(RoutineTest, SecondsWaitCountsScaledTimeAndStartsAtOnce) {
    seq.startRoutine(seq.timed());
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"begin"}))
        << "runs up to its first wait at once";
    // 59 frames are 59/60 s, just short of the wait; the 60th completes it.
    f.frames(59);
    EXPECT_EQ(seq.steps.size(), 1u);
    f.frames(1);
    EXPECT_EQ(seq.steps.back(), "after 1 s");
    f.frames(1);
    EXPECT_EQ(seq.steps.back(), "next frame");
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsOnly) {
    f.engine.time().timeScale = 0;
    seq.startRoutine(seq.timed());
    seq.startRoutine(seq.real());
    // Two real seconds pass, enough for the 0.5 s real wait, while the scaled wait has counted
    // nothing. It therefore still needs its full 60 frames once the scale is back at 1.
    f.frames(120);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"begin", "real"}));
    f.engine.time().timeScale = 1;
    f.frames(60);
    EXPECT_EQ(seq.steps.back(), "after 1 s");
}

TEST_F(RoutineTest, UntilNestedAndFixedStepWaits) {
    seq.startRoutine(seq.gated());
    seq.startRoutine(seq.outer());
    seq.startRoutine(seq.fixed());
    // One frame of 0.01 s is too short to bring a fixed step, while the second one brings it.
    f.frames(1, 0.01f);
    EXPECT_TRUE(seq.steps.empty());
    f.frames(1, 0.01f);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"fixed"}));
    seq.gate = true;
    f.frames(1);
    EXPECT_EQ(seq.steps.back(), "gate");
    // 30 frames are the 0.5 s that inner waits. outer must resume within the same span, with no
    // wait of its own added.
    f.frames(30);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"fixed", "gate", "inner", "outer"}));
}

TEST_F(RoutineTest, StopsWithItsHost) {
    for (const char* how : {"destroy", "deactivate", "handle", "all"}) {
        // Each way of stopping gets its own engine, so routines left by one round cannot affect
        // the count in the next.
        EngineFixture g;
        Object& o = g.scene.create("H");
        Sequencer& s = *o.add<Sequencer>();
        const RoutineHandle h = s.startRoutine(s.forever());
        g.frames(2);
        ASSERT_EQ(s.steps.size(), 2u) << how;
        if (std::string(how) == "destroy") g.scene.destroy(o);
        if (std::string(how) == "deactivate") o.setActive(false);
        if (std::string(how) == "handle") s.stopRoutine(h);
        if (std::string(how) == "all") s.stopAllRoutines();
        g.frames(1);
        // Deactivating ends the routine for good: switching the object on again and running three
        // more frames must not revive it.
        if (std::string(how) == "deactivate") {
            o.setActive(true);
            g.frames(3);
        }
        EXPECT_EQ(g.scene.routines().count(), 0u) << how;
        // After destroy the component is gone once the frame has ended, so s may no longer be
        // read. In the other rounds the limit of 3 is the two ticks already seen plus at most one
        // more.
        if (std::string(how) != "destroy") {
            EXPECT_LE(s.steps.size(), 3u) << how;
        }
    }
}

TEST_F(RoutineTest, StartAndStopByName) {
    seq.startRoutine("timed");
    EXPECT_EQ(seq.steps.size(), 1u);
    // The explicit string_view selects stopping by name rather than by handle. The 70 frames that
    // follow outlast the one-second wait, so a routine still alive would have added a step.
    seq.stopRoutine(std::string_view("timed"));
    f.frames(70);
    EXPECT_EQ(seq.steps.size(), 1u);
}

TEST_F(RoutineTest, DelayedCallsByName) {
    seq.invoke("count", 0.5f);
    EXPECT_TRUE(seq.isInvoking("count"));
    f.frames(29);
    EXPECT_EQ(seq.calls, 0);
    f.frames(1);
    EXPECT_EQ(seq.calls, 1);
    EXPECT_FALSE(seq.isInvoking("count"));

    seq.invoke("count", 0.1f);
    seq.cancelInvoke("count");
    f.frames(20);
    EXPECT_EQ(seq.calls, 1);
}

TEST_F(RoutineTest, CallScheduledInsideACallWaitsForTheNextFrame) {
    seq.invoke("rescheduleSelf", 0);
    // One call per frame gives 3. Another is still pending afterwards, which cancelInvoke without
    // a name drops.
    f.frames(3);
    EXPECT_EQ(seq.calls, 3);
    seq.cancelInvoke();
}

TEST_F(RoutineTest, RepeatingCallAndUnknownNameWarns) {
    seq.invokeRepeating("count", 0.1f, 0.25f);
    // 60 frames are 1 s; the next repeat would be due at 1.1 s.
    f.frames(60);
    EXPECT_EQ(seq.calls, 4); // at 0.1, 0.35, 0.6, 0.85
    LogCapture log;
    creak::log::setQuiet(true);
    // The capture still receives the warning while quiet is on.
    seq.invoke("nothing", 0);
    f.frames(1);
    creak::log::setQuiet(false);
    EXPECT_TRUE(log.contains("has no operation \"nothing\""));
}
