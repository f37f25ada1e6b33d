#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace creak;

namespace {

void withDrivers(const char* drivers) {
    setenv("ALSOFT_DRIVERS", drivers, 1);
}

// Plays a shipped sound for its whole length; the exit code says what was heard.
[[noreturn]] void playDoorThroughTheEngine() {
    LogCapture log;
    int code = 0;
    {
        Engine engine(EngineConfig{.headless = false});
        for (int sceneNumber = 0; sceneNumber < 2; ++sceneNumber) {
            engine.loadScene("Empty");
            auto* s = engine.scene()->create("Door").add<AudioSource>();
            s->clip = "sounds/door_open.ogg";
            s->play();
            const float length = s->clipLength();
            engine.frame(0.02f);
            if (!s->isPlaying() || length < 1) code = 10;
            for (float t = 0.02f; t < length + 0.02f; t += 0.02f)
                engine.frame(0.02f);
            if (s->isPlaying()) code = 11;
        }
        const std::string_view name = AudioService::backend(engine).name();
        if (code == 0) code = name == "OpenAL Soft" ? 1 : name == "null" ? 2 : 12;
    }
    int warnings = 0;
    for (const std::string& line : log.lines())
        warnings += line.find("no audio device") != std::string::npos;
    std::exit(warnings > 1 ? 13 : code);
}

} // namespace

TEST(AudioBackendChoice, HeadlessUsesTheNullBackend) {
    Engine engine;
    ASSERT_TRUE(engine.config().headless);
    EXPECT_EQ(AudioService::backend(engine).name(), "null");
}

// OpenAL Soft reads its driver list once per process, so these cases run in a freshly
// started child process with their own ALSOFT_DRIVERS.
TEST(AudioBackendChoice, AWindowedGamePlaysThroughTheDevice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // OpenAL Soft's "null" driver is a real-time device that needs no sound hardware.
    EXPECT_EXIT((withDrivers("null"), playDoorThroughTheEngine()), testing::ExitedWithCode(1), "");
}

TEST(AudioBackendChoice, NoDeviceFallsBackToTheNullBackendWithOneWarning) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT((withDrivers("no-such-driver"), playDoorThroughTheEngine()),
                testing::ExitedWithCode(2), "no audio device could be opened");
}
