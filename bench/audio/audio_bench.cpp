/*
 * Times what sounding sources add to an engine frame, and separately the decoding of one Ogg
 * Vorbis clip. The two frame benchmarks choose an audio backend first, then build the same scene
 * of looping sources and move the listener before every timed frame. They differ in the backend
 * and in the rendering of samples, so the OpenAL run also includes mixing. Scene building stays
 * outside the timed loops.
 */
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VorbisFile.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <iterator>

using namespace creak;

namespace {

// A scene of `count` looping, fully 3D sources around a listener that moves each frame.
Scene& soundScene(Engine& engine, int count) {
    engine.setBackend(std::make_shared<AudioClipCache>(findAssetsFolder()));
    engine.loadScene("Empty");
    Scene& scene = *engine.scene();
    scene.create("Main Camera").add<AudioListener>();
    for (int i = 0; i < count; ++i) {
        Object& o = scene.create("Speaker");
        // Rows of 16, one unit apart: source 17 lands at x = 17 % 16 - 8 = -7, z = 17 / 16 = 1.
        o.transform().setPosition({static_cast<float>(i % 16) - 8, 0, static_cast<float>(i / 16)});
        auto* s = o.add<AudioSource>();
        s->clip = "ambient_drone";
        s->loop = true;
        s->spatialBlend = 1;
        s->play();
    }
    return scene;
}

void moveListener(Scene& scene, std::int64_t frame) {
    scene.find("Main Camera")
        ->transform()
        .setPosition({0.01f * static_cast<float>(frame % 100), 1, 0});
}

// The frame cost of the audio service alone, on the null backend.
void BM_FrameWithSources(benchmark::State& state) {
    Engine engine;
    engine.setBackend<AudioBackend>(std::make_shared<NullAudioBackend>());
    Scene& scene = soundScene(engine, static_cast<int>(state.range(0)));
    std::int64_t frame = 0;
    for (auto _ : state) {
        moveListener(scene, ++frame);
        engine.frame(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithSources)->Arg(16)->Arg(64)->Arg(256);

// The same through OpenAL Soft, rendering each frame's samples on the loopback device.
void BM_FrameWithSourcesOpenAl(benchmark::State& state) {
    std::string error;
    std::shared_ptr<OpenAlBackend> device = OpenAlBackend::openLoopback(44100, error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine engine;
    engine.setBackend<AudioBackend>(device);
    Scene& scene = soundScene(engine, static_cast<int>(state.range(0)));
    // One frame of sound at 44100 Hz is 44100 / 60 = 735 sample frames of two floats each. The
    // buffer is allocated once, outside the timing, and must change with the rate or the frame
    // time.
    std::vector<float> out(2 * 735);
    std::int64_t frame = 0;
    for (auto _ : state) {
        moveListener(scene, ++frame);
        engine.frame(1.0f / 60);
        device->render(out);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithSourcesOpenAl)->Arg(16)->Arg(64)->Arg(200);

// Decoding a clip on first use: the 8 s ambient drone.
void BM_DecodeVorbis(benchmark::State& state) {
    std::ifstream in(findAssetsFolder() / "sounds/ambient_drone.ogg", std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeVorbis(bytes, "ambient_drone").clip);
    // Counts the encoded bytes read from the file, so the reported throughput is for compressed
    // input, not decoded samples.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeVorbis)->Unit(benchmark::kMillisecond);

} // namespace
