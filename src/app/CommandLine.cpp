#include "app/CommandLine.h"

#include <charconv>

namespace creak {

namespace {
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
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--list-clips") {
            o.listClips = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--settings") {
            if (!value(v)) return r;
            o.settings = v;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint64_t n = 0;
            if (!parseNumber(v, n))
                return r.error = "--seed takes a whole number, not \"" + v + "\"", r;
            o.seed = n;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            o.scene = v;
        } else if (a == "--scenario") {
            if (!value(v)) return r;
            o.scenario = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = v;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            int n = 0;
            if (!parseNumber(v, n) || n < 1)
                return r.error = "--frames takes a whole number from 1, not \"" + v + "\"", r;
            o.frames = n;
        } else {
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    if (o.screenshot && o.headless) r.error = "--screenshot needs a window: leave out --headless";
    return r;
}

} // namespace creak
