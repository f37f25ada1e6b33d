#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace creak {

// One command of a scenario file: its line number and its words.
struct ScenarioCommand {
    int line = 0;
    std::vector<std::string> words;
};

struct ScenarioScript {
    std::string file;
    std::vector<ScenarioCommand> commands;
    // "FILE:LINE: what is wrong" for each line that could not be read.
    std::vector<std::string> errors;
};

// Splits UTF-8 text into commands: one a line, words split on spaces and tabs,
// double quotes group a word (\" and \\ inside them), and a '#' that begins a word
// outside quotes starts a comment (inside a word it is part of it: "Door#2").
ScenarioScript parseScenario(std::string_view text, std::string file);

} // namespace creak
