/*
 * Starts the program: reads the command line, builds the engine and the game, opens a driver, then
 * either plays a scenario or runs frames until the driver or the frame limit ends them. The exit
 * code is 2 for a bad command line or a scene that does not load, and 1 when no driver opens.
 * Otherwise it comes from the scenario and the screenshot.
 */
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/HeadlessDriver.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/window/Window.h"

#include <iostream>
#include <memory>

using namespace creak;

namespace {

std::unique_ptr<FrameDriver> openDriver(Engine& engine, const CommandLine& options) {
    if (options.headless) return std::make_unique<HeadlessDriver>(engine, !options.frames);
    WindowOptions window;
    window.fullscreen = options.fullscreen;
    return openWindow(engine, window);
}

// The scene the game opens with: the menu when there is one.
std::string firstScene(Engine& engine, const CommandLine& options) {
    if (options.scene) return *options.scene;
    return engine.scenes().find("Menu") ? "Menu" : "Empty";
}

} // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine parsed =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "creakhouse: " << parsed.error << "\n" << usageText();
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::cout << usageText();
        return 0;
    }

    EngineConfig config;
    config.headless = options.headless;
    config.settingsPath = options.settings ? *options.settings : Settings::defaultPath();
    config.seed = options.seed;
    Engine engine(config);
    setUpGame(engine);
    if (options.listClips) {
        std::cout << listClips(engine);
        return 0;
    }

    // Declared after the engine, so it is destroyed first, while the engine it was given still
    // exists.
    const std::unique_ptr<FrameDriver> driver = openDriver(engine, options);
    if (!driver) return 1;

    const std::string scene = firstScene(engine, options);
    // A scenario without a scene option starts with no scene loaded here.
    if ((options.scene || !options.scenario) && !engine.loadScene(scene)) return 2;

    int result = 0;
    if (options.scenario) {
        ScenarioRunner runner(engine, *driver, std::cout);
        result = runner.runFile(*options.scenario);
    } else {
        // Without a frame limit only a false from frame() ends the loop; a limit of 0 runs no
        // frame.
        for (int frame = 0; !options.frames || frame < *options.frames; ++frame)
            if (!driver->frame(driver->pace())) break;
    }
    // A failed screenshot turns only a 0 into 1, so a scenario's own 1 or 2 is kept.
    if (options.screenshot && !driver->saveScreenshot(*options.screenshot) && result == 0)
        result = 1;
    return result;
}
