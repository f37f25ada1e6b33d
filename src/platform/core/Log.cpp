/*
 * Sends each message through one function, which writes it to standard error and copies it to
 * every live capture. Captures add themselves to a shared list when constructed and leave it when
 * destroyed.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace creak {

namespace {
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}
bool quiet = false;
} // namespace

void writeLine(const std::string& line) {
    if (!quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    // Outside the quiet check, so captures still record what standard error doesn't show.
    for (LogCapture* c : captures())
        c->lines_.push_back(line);
}

namespace log {
void info(std::string_view text) {
    writeLine(std::string(text));
}
void warn(std::string_view text) {
    writeLine("warning: " + std::string(text));
}
void error(std::string_view text) {
    writeLine("error: " + std::string(text));
}
void setQuiet(bool q) {
    quiet = q;
}
} // namespace log

LogCapture::LogCapture() {
    captures().push_back(this);
}
LogCapture::~LogCapture() {
    // Removes by pointer, so captures may end in any order.
    std::erase(captures(), this);
}

bool LogCapture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

} // namespace creak
