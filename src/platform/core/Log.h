#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace creak {

// One line per message on standard error. The game's own diagnostic lines are
// written bare ("Player Fall Dead"); engine warnings and errors carry a prefix.
namespace log {
void info(std::string_view text);
void warn(std::string_view text);
void error(std::string_view text);
// Standard error is left alone while quiet (tests that provoke warnings on purpose).
void setQuiet(bool quiet);
} // namespace log

// Records every line written while it exists; sinks nest.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    friend void writeLine(const std::string& line);
    std::vector<std::string> lines_;
};

} // namespace creak
