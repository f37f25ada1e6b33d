#include "AudioFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/openal/OpenAlBackend.h"

#include <cmath>

using namespace creak;
using namespace creak::test;

namespace {

constexpr int kRate = 44100;
constexpr float kFrame = 0.02f; // 882 samples a frame at 44100 Hz

struct Loudness {
    double left = 0;
    double right = 0;
};

Loudness rms(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
    Loudness l;
    for (std::size_t i = from; i < to; ++i) {
        l.left += stereo[2 * i] * stereo[2 * i];
        l.right += stereo[2 * i + 1] * stereo[2 * i + 1];
    }
    const double n = static_cast<double>(std::max<std::size_t>(to - from, 1));
    return {std::sqrt(l.left / n), std::sqrt(l.right / n)};
}

// An engine whose sound goes to OpenAL Soft's loopback device; every frame renders
// exactly its own length of audio, so the device and the frame clock agree.
struct Loopback {
    std::shared_ptr<OpenAlBackend> device;
    std::unique_ptr<AudioFixture> f;
    std::vector<float> rendered;

    Loopback() {
        std::string error;
        device = OpenAlBackend::openLoopback(kRate, error);
        if (!device) return;
        f = std::make_unique<AudioFixture>(device);
        Object& camera = f->scene.create("Main Camera");
        camera.add<AudioListener>();
    }
    void run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        const auto samples = static_cast<std::size_t>(std::lround(kFrame * kRate));
        for (int i = 0; i < frames; ++i) {
            f->engine.frame(kFrame);
            rendered.resize(rendered.size() + 2 * samples);
            device->render({rendered.data() + rendered.size() - 2 * samples, 2 * samples});
        }
    }
    std::size_t frames() const { return rendered.size() / 2; }
};

} // namespace

TEST(OpenAlLoopback, ThreeDimensionalSourceAtRightIsQuieterOnTheLeft) {
    Loopback lb;
    if (!lb.device) GTEST_SKIP() << "this OpenAL has no loopback device";
    writeTone(lb.f->assets.file("tone.wav"), 0.5f, kRate);
    Object& right = lb.f->scene.create("Right");
    right.transform().setPosition({2, 0, 0});
    auto* s = right.add<AudioSource>();
    s->clip = "tone";
    s->spatialBlend = 1;
    s->play();
    lb.run(0.5f);
    const std::size_t end = lb.frames();
    lb.run(0.2f);
    EXPECT_FALSE(s->isPlaying());

    const Loudness during = rms(lb.rendered, 0, end);
    EXPECT_GT(during.right, 0.05) << "audible";
    EXPECT_LT(during.left, 0.25 * during.right);
    const Loudness after = rms(lb.rendered, end + 64, lb.frames());
    EXPECT_LT(after.left + after.right, 1e-4) << "silent once the clip is over";

    std::vector<std::int16_t> pcm(lb.rendered.size());
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(lb.rendered[i], -1.0f, 1.0f) * 32767));
    std::string error;
    EXPECT_TRUE(writeWav(std::filesystem::temp_directory_path() / "creak_loopback_right.wav", 2,
                         kRate, pcm, error))
        << error;
}

TEST(OpenAlLoopback, FlatSourcesAreEvenAndTheMasterVolumeScalesEverything) {
    struct Case {
        float db;
        double ratio; // of the loudness at 0 dB
    };
    double unity = 0;
    for (const Case c : {Case{0, 1}, Case{-6, 0.501}, Case{-80, 0}}) {
        Loopback lb;
        if (!lb.device) GTEST_SKIP() << "this OpenAL has no loopback device";
        writeTone(lb.f->assets.file("tone.wav"), 0.4f, kRate);
        AudioService::mixer(lb.f->engine).setFloat("Volume", c.db);
        Object& far = lb.f->scene.create("Radio");
        far.transform().setPosition({-30, 0, 10}); // position does not count when flat
        auto* s = far.add<AudioSource>();
        s->clip = "tone";
        s->play();
        lb.run(0.4f);
        const Loudness l = rms(lb.rendered, 0, lb.frames());
        EXPECT_NEAR(l.left, l.right, 1e-3) << c.db << " dB";
        if (c.db == 0) unity = l.left;
        EXPECT_NEAR(l.left, c.ratio * unity, 0.01 * unity) << c.db << " dB";
    }
    EXPECT_GT(unity, 0.05);
}
