/*
 * Turns the program's arguments into a CommandLine or one error message. Two tables drive the
 * parse: one maps an option to the bool it sets, the other to a function that reads its value. The
 * loop looks in the flags first, then in the value options, and stops at the first error. Rules
 * that involve two options are checked after the loop.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace creak {

namespace {
// The whole text must be the number: "12x", "" and "+5" fail, and so does a value too large for N.
// For an unsigned N, "-1" fails as well.
template <class N> bool parseNumber(const std::string& text, N& out) {
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
    return err == std::errc() && end == text.data() + text.size();
}
} // namespace

const char* usageText() {
    return "usage: creakhouse [options]\n"
           "  --headless          run without a window or sound device\n"
           "  --settings PATH     keep the stored settings in PATH\n"
           "  --seed N            seed the random numbers, for a reproducible run\n"
           "  --scene NAME        start in the scene NAME\n"
           "  --scenario FILE     run the scenario FILE and exit with its result\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write the last frame as a PNG to FILE\n"
           "  --fullscreen        fill the screen\n"
           "  --list-clips        list the animation clips and their lengths, then exit\n"
           "  --help              show this text\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine r;
    CommandLine& o = r.options;
    // These point into `r`, so the table must not outlive it.
    const std::map<std::string, bool*> flags = {{"--headless", &o.headless},
                                                {"--fullscreen", &o.fullscreen},
                                                {"--list-clips", &o.listClips},
                                                {"--help", &o.help},
                                                {"-h", &o.help}};
    // Each option with a value reads it, or returns why it cannot.
    using Reader = std::function<std::string(const std::string&)>;
    // The comma expression stores the value and then returns an empty string, which means success.
    const std::map<std::string, Reader> values = {
        {"--settings", [&](const std::string& v) { return o.settings = v, std::string(); }},
        {"--scene", [&](const std::string& v) { return o.scene = v, std::string(); }},
        {"--scenario", [&](const std::string& v) { return o.scenario = v, std::string(); }},
        {"--screenshot", [&](const std::string& v) { return o.screenshot = v, std::string(); }},
        {"--seed",
         [&](const std::string& v) {
             // Parsed into a local, so the option stays unset when the text is refused.
             std::uint64_t n = 0;
             if (!parseNumber(v, n)) return "--seed takes a whole number, not \"" + v + "\"";
             o.seed = n;
             return std::string();
         }},
        {"--frames", [&](const std::string& v) {
             int n = 0;
             if (!parseNumber(v, n) || n < 1)
                 return "--frames takes a whole number from 1, not \"" + v + "\"";
             o.frames = n;
             return std::string();
         }}};
    // A repeated option overwrites its earlier value, so the last one counts.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto flag = flags.find(a); flag != flags.end()) {
            *flag->second = true;
            continue;
        }
        auto reader = values.find(a);
        if (reader == values.end()) {
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
        // An empty value counts as missing. The next argument is taken as it is, even when it
        // looks like an option: "--scene --help" asks for a scene named "--help".
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            r.error = a + " needs a value";
            return r;
        }
        // The increment steps over the value, so it is not read as an option next.
        r.error = reader->second(args[++i]);
        if (!r.error.empty()) return r;
    }
    // Checked last because the two options may come in either order.
    if (o.screenshot && o.headless) r.error = "--screenshot needs a window: leave out --headless";
    return r;
}

} // namespace creak
