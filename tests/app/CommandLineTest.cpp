/*
 * Checks that an argument list is parsed into typed options, and that a bad list gives an error
 * text naming the option at fault.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace creak;

TEST(CommandLine, ReadsEveryOption) {
    const auto r =
        parseCommandLine({"--headless", "--settings", "/tmp/s.txt", "--seed", "42", "--scene",
                          "Scene", "--scenario", "a.scenario", "--frames", "3"});
    // The options are read through * below, so a failed parse must stop the test first.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(*r.options.settings, "/tmp/s.txt");
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(*r.options.scene, "Scene");
    EXPECT_EQ(*r.options.scenario, "a.scenario");
    EXPECT_EQ(*r.options.frames, 3);
}

TEST(CommandLine, RefusesBadArgumentsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Zero is refused for --frames because the count starts at 1, and the last case fails on two
    // options that exclude each other.
    for (const Case& c :
         {Case{{"--seed"}, "--seed needs a value"},
          Case{{"--seed", "x1"}, "--seed takes a whole number"},
          Case{{"--frames", "0"}, "--frames takes a whole number from 1"},
          Case{{"--wat"}, "unknown option \"--wat\""},
          Case{{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window"}}) {
        const auto r = parseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}
