#pragma once

#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/WavFile.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <numbers>
#include <unistd.h>

namespace creak::test {

// Samples of a sine tone, the same on every channel.
inline std::vector<std::int16_t> tone(float seconds, int rate = 22050, int channels = 1,
                                      float hz = 440, float amplitude = 0.5f) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<std::int16_t> s(frames * channels);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * channels + c] = static_cast<std::int16_t>(
                32767 * amplitude * std::sin(2 * std::numbers::pi * hz * i / rate));
    return s;
}

// A folder of its own per test, removed afterwards.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("creak_audio_") + info->test_suite_name() + "_" +
                           info->name() + "_" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "sounds");
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path file(const std::string& name) const { return path / "sounds" / name; }
};

inline void writeTone(const std::filesystem::path& path, float seconds, int rate = 22050,
                      int channels = 1) {
    std::string error;
    ASSERT_TRUE(writeWav(path, channels, rate, tone(seconds, rate, channels), error)) << error;
}

// An engine on an empty scene with the null backend to look into, and a clip cache
// over a temporary assets folder.
struct AudioFixture {
    TempFolder assets;
    Engine engine;
    std::shared_ptr<NullAudioBackend> null = std::make_shared<NullAudioBackend>();
    Scene& scene;

    explicit AudioFixture(std::shared_ptr<AudioBackend> backend = nullptr) : scene(load(engine)) {
        engine.setBackend(std::make_shared<AudioClipCache>(assets.path));
        engine.setBackend<AudioBackend>(backend ? backend : null);
    }
    NullAudioBackend& output() { return *null; }
    static Scene& load(Engine& e) {
        e.loadScene("Empty");
        return *e.scene();
    }
    // Seconds of frames of `dt` (0.02 s by default), as a frame loop runs them.
    void run(float seconds, float dt = 0.02f) {
        const int n = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
};

} // namespace creak::test
