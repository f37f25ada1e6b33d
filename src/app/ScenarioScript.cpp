/*
 * Turns the text of a scenario into numbered commands in one pass over its characters. Each line
 * starts with no word and no open quote, so nothing carries over to the next. Bad lines go to the
 * errors list while reading continues, so one call gathers them all.
 */
#include "app/ScenarioScript.h"

namespace creak {

ScenarioScript parseScenario(std::string_view text, std::string file) {
    ScenarioScript script;
    script.file = std::move(file);
    int lineNumber = 0;
    std::size_t pos = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3; // a byte-order mark from some editors
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        ScenarioCommand command{lineNumber, {}};
        std::string word;
        bool inWord = false, quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quoted) {
                if (c == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[++i];
                } else if (c == '"') {
                    quoted = false;
                } else {
                    word += c;
                }
            } else if (c == '"') {
                // Opening a quote already counts as being in a word, so "" gives an empty word,
                // and a"b c"d gives the single word ab cd.
                quoted = inWord = true;
            } else if (c == '#' && !inWord) {
                break;
            } else if (c == ' ' || c == '\t') {
                if (inWord) command.words.push_back(std::move(word));
                word.clear();
                inWord = false;
            } else {
                word += c;
                inWord = true;
            }
        }
        // A quote cannot run on to the next line. The whole line is dropped, including the words
        // already split from it.
        if (quoted) {
            script.errors.push_back(script.file + ":" + std::to_string(lineNumber) +
                                    ": a double quote is not closed");
            continue;
        }
        if (inWord) command.words.push_back(std::move(word));
        if (!command.words.empty()) script.commands.push_back(std::move(command));
        if (end == text.size()) break;
    }
    return script;
}

} // namespace creak
