/*
 * Runs scenario texts through the runner and compares its exit code and output. Each in-process
 * script gets its own engine with the Lobby scene registered and a headless driver; the last test
 * starts the built program instead. The code is expected to be 0 when the expectations pass, 1
 * when some fail, and 2 when the run stops at a line it cannot carry out.
 */
#include "app/ScenarioRunner.h"

#include "FixtureScenes.h"
#include "app/HeadlessDriver.h"
#include "platform/core/Engine.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

using namespace creak;

namespace {

struct ScriptRun {
    int code;
    std::string out;
};

ScriptRun runScript(const std::string& text) {
    // Declared first so that it outlives the driver and the runner, which are destroyed before it.
    Engine engine;
    test::registerFixtureScenes(engine);
    HeadlessDriver driver(engine, false);
    std::ostringstream out;
    ScenarioRunner runner(engine, driver, out);
    const int code = runner.run(parseScenario(text, "t.scenario"));
    return {code, out.str()};
}

} // namespace

// At 0.02 s a frame, wait 1 runs 50 frames, which at speed 2 carry the Player 2 units. The
// teleport puts it about 7.3 from Door#2, inside 12 and outside 5. The timer needs 2 s: the two
// waits and the single step between them add up to 2.02 s.
TEST(ScenarioRunner, DrivesInputTimeAndFields) {
    const ScriptRun r = runScript(R"(load Lobby
expect scene Lobby
frametime 0.02
key down w
wait 1
key up w
expect Player Transform.position == "0 0 2"
expect Player Walker.frames == 50
call Player Walker.setSpeed 5
expect Player Walker.speed == 5
set Player Walker.sprint true
expect Player Walker.sprint == true
expect Player Walker.speed > 4.9
teleport Player 1 2 3 90
expect near Player Door#2 12
expect far Player Door#2 5
place Player Door#2
expect Player Transform.position == "0 0 10"
key tap space
step 1
expect log "Walker Jump"
wait 1
expect Clock Timer.done == true
expect log "Timer Done"
expect active Hall/#1
expect inactive Key
expect tag Door#2 dooropen
expect exists Key
expect missing Ghost
set Key Walker.enabled false
)");
    EXPECT_EQ(r.code, 2) << r.out; // the Key has no Walker: stops
    EXPECT_NE(r.out.find("t.scenario:30: \"Key\" has no Walker"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("17 passed, 0 failed\n"), std::string::npos) << r.out;
}

// Pointer positions are fractions of the element's rectangle, so 1 1 on the 640 by 360 pad is the
// point 640 360. The three presses are the touch, the pointer down and the click; the moves add
// none.
TEST(ScenarioRunner, TouchesAndPointersReachTheScreen) {
    const ScriptRun r = runScript(R"(load Lobby
touch down 1 100 100
step 1
touch move 1 120 110
step 1
touch up 1
step 1
expect Controls Pad.presses == 1
expect Controls Pad.lastTouch == "120 110"
pointer down Controls 0.5 0.5
step 1
pointer move Controls 1 1
step 1
expect Controls Pad.lastTouch == "640 360"
pointer up Controls
click Controls
step 2
expect Controls Pad.presses == 3
mouse move 30 40
mouse down 1
step 1
mouse up 1
step 1
expect Controls Pad.mouseDowns == 1
expect Controls Pad.mouseAt == "30 40"
)");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "6 passed, 0 failed\n");
}

TEST(ScenarioRunner, FailedExpectationsAreReportedAndTheRunGoesOn) {
    const ScriptRun r =
        runScript("load Lobby\nexpect Player Walker.speed == 3\nexpect log \"never\"\n"
                  "expect Player Walker.speed == 2\nexpect scene Menu\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "t.scenario:2: expect Player Walker.speed == 3 failed: actual 2\n"
                     "t.scenario:3: expect log never failed: actual no such line\n"
                     "t.scenario:5: expect scene Menu failed: actual \"Lobby\"\n"
                     "1 passed, 3 failed\n");
}

TEST(ScenarioRunner, StopsAtWhatItCannotDo) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c :
         {Case{"dance", "t.scenario:1: unknown command \"dance\""},
          Case{"load Nowhere", "there is no scene named \"Nowhere\""},
          Case{"load Lobby\nexpect Ghost Walker.speed == 1", "t.scenario:2: there is no object"},
          Case{"load Lobby\nexpect Player Flyer.speed == 1", "no component type \"Flyer\""},
          Case{"load Lobby\nexpect Player Walker.jump == 1", "Walker has no field \"jump\""},
          Case{"load Lobby\nset Player Walker.speed fast", "\"fast\" is not a number"},
          Case{"load Lobby\nexpect Player Walker.sprint < true", "does not compare"},
          Case{"key down hyper", "no key named \"hyper\""}, Case{"step -1", "whole number"},
          Case{"mouse down 4", "buttons 0, 1 and 2"},
          Case{"load Lobby\npointer down Player 0.5 0.5", "not an element shown"}}) {
        const ScriptRun r = runScript(c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        // An expect that cannot be evaluated, such as one on an unknown object, stops the run and
        // is not counted as failed.
        EXPECT_NE(r.out.find("passed, 0 failed\n"), std::string::npos) << r.out;
    }
}

TEST(ScenarioRunner, TheProgramReportsAFailingScenarioWithItsExitCode) {
    const std::string file =
        std::string(CREAK_SOURCE_DIR) + "/tests/scenarios/failing/expect-fails.scenario";
    const std::string command =
        std::string(CREAKHOUSE_BIN) + " --headless --seed 1 --scenario " + file + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 256> buf;
    while (fgets(buf.data(), buf.size(), pipe))
        out += buf.data();
    // pclose waits for the program to end and gives a wait status, from which WEXITSTATUS takes
    // the exit code.
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    EXPECT_NE(out.find("expect-fails.scenario:6: expect store int DiffData == 5 failed: actual 4"),
              std::string::npos)
        << out;
    EXPECT_TRUE(out.ends_with("2 passed, 1 failed\n")) << out;
}
