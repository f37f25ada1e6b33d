/*
 * Checks how a scenario text is split into commands: words, double quotes, comments, and the line
 * each command came from.
 */
#include "app/ScenarioScript.h"

#include <gtest/gtest.h>

using namespace creak;

TEST(ScenarioScript, SplitsWordsQuotesAndComments) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // A # or a space inside quotes is part of the word, and empty quotes still give a word. The
    // carriage return of a Windows line end is dropped.
    for (const Case& c :
         {Case{"step 10", {"step", "10"}}, Case{"  key\ttap   e  ", {"key", "tap", "e"}},
          Case{"expect log \"Player Fall Dead\"", {"expect", "log", "Player Fall Dead"}},
          Case{"set Bob X.pos \"1 2 3\" # trailing", {"set", "Bob", "X.pos", "1 2 3"}},
          Case{"expect log \"a # inside\"", {"expect", "log", "a # inside"}},
          Case{"expect log \"say \\\"hi\\\"\"", {"expect", "log", "say \"hi\""}},
          Case{"expect log \"\"", {"expect", "log", ""}}, Case{"step 1\r", {"step", "1"}}}) {
        const ScenarioScript s = parseScenario(c.line, "t.scenario");
        ASSERT_EQ(s.commands.size(), 1u) << c.line;
        EXPECT_EQ(s.commands[0].words, c.words) << c.line;
    }
}

TEST(ScenarioScript, KeepsLineNumbersAndReportsOpenQuotes) {
    const ScenarioScript s =
        parseScenario("# header\n\nstep 1\nexpect log \"open\nstep 2\n", "x.scenario");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].line, 5);
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0], "x.scenario:4: a double quote is not closed");
}
