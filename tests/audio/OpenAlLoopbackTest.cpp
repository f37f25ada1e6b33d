/*
 * Renders real audio through OpenAL's loopback device and judges it by the loudness of the left
 * and right channels. Loopback steps the engine and appends each frame's samples to one growing
 * stereo buffer; tests note its length at moments of interest and pass those marks to rms().
 * Nothing depends on the wall clock, so half a second of sound is simply 25 frames. Where the
 * device can't be opened, the tests are skipped.
 */
#include "AudioFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/core/Log.h"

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

// The bounds count stereo frames, not floats: frame i has its left sample at 2 * i and its right
// at 2 * i + 1. The range is half open, and an empty one gives zero loudness, because the divisor
// is at least 1.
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
        // Without a device the fixture stays null, so a test has to check `device` before it
        // touches `f` or calls run().
        if (!device) return;
        f = std::make_unique<AudioFixture>(device);
        Object& camera = f->scene.create("Main Camera");
        camera.add<AudioListener>();
    }
    void run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        const auto samples = static_cast<std::size_t>(std::lround(kFrame * kRate));
        for (int i = 0; i < frames; ++i) {
            // The engine goes first, so that what a frame changes is heard in that frame's own
            // samples. The buffer then grows by 882 stereo frames, 1764 floats, and the device
            // fills just that new tail.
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
    // The first 64 frames after the clip's end are left out, so a short tail there does not count
    // against the silence.
    const Loudness after = rms(lb.rendered, end + 64, lb.frames());
    EXPECT_LT(after.left + after.right, 1e-4) << "silent once the clip is over";

    // The mix is also kept as a 16-bit WAV file to listen to. Samples are clamped before scaling,
    // as a float mix may exceed 1: 1.2 * 32767 is about 39320, more than 16 bits hold.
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
    // The 0 dB case has to come first: it sets `unity`, and the cases after it are measured
    // against that.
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
        // The tolerance is one percent of the full loudness, so at -80 dB what is left must lie
        // below that.
        EXPECT_NEAR(l.left, c.ratio * unity, 0.01 * unity) << c.db << " dB";
    }
    EXPECT_GT(unity, 0.05);
}

TEST(OpenAlLoopback, SpatialBlendAndSpreadShapeWhatIsHeard) {
    struct Case {
        float blend;
        float spread;
        float x;      // metres to the right of the listener
        double right; // loudness of each channel, of a fully 3D source 1 m to the right
        double left;
    };
    // 4 m is 4 times the minimum distance: fully 3D hears a quarter of the level, half
    // 3D 0.5 + 0.5 / 4; a spread of 360 swaps the sides (the mirrored picture).
    const Case cases[] = {{1, 0, 1, 1, 0},
                          {1, 0, 4, 0.25, 0},
                          {0.5f, 0, 4, 0.625, 0},
                          {1, 360, 4, 0, 0.25},
                          {1, 150, 4, -1, -1}};
    double reference = 0;
    for (const Case& c : cases) {
        Loopback lb;
        if (!lb.device) GTEST_SKIP() << "this OpenAL has no loopback device";
        writeTone(lb.f->assets.file("tone.wav"), 0.4f, kRate);
        Object& o = lb.f->scene.create("Speaker");
        o.transform().setPosition({c.x, 0, 0});
        auto* s = o.add<AudioSource>();
        s->clip = "tone";
        s->spatialBlend = c.blend;
        s->spread = c.spread;
        s->play();
        lb.run(0.4f);
        const Loudness l = rms(lb.rendered, 0, lb.frames());
        // The first case, fully 3D at 1 m to the right, becomes the reference for all others and
        // must stay at the head of the table. Its own right ratio is 1 by construction.
        if (reference == 0) reference = l.right;
        const std::string label = std::to_string(c.blend) + " / " + std::to_string(c.spread);
        // Negative numbers mark the case without exact levels. A spread of 150 only has to bring
        // the left above a tenth of the right while the right stays louder.
        if (c.right < 0) {
            EXPECT_GT(l.left, 0.1 * l.right) << "a wider source reaches the far side: " << label;
            EXPECT_LT(l.left, l.right) << label;
            continue;
        }
        EXPECT_NEAR(l.right / reference, c.right, 0.02) << label;
        // The half 3D case expects nothing on the left either: blending softens the loss over
        // distance, not the side the sound comes from.
        EXPECT_NEAR(l.left / reference, c.left, 0.02) << label;
    }
    EXPECT_GT(reference, 0.1);
}

TEST(OpenAlLoopback, ThePauseMenuSilencesAllButSourcesThatIgnoreIt) {
    Loopback lb;
    if (!lb.device) GTEST_SKIP() << "this OpenAL has no loopback device";
    writeTone(lb.f->assets.file("tone.wav"), 2, kRate);
    // Each speaker is fully 3D and starts playing at once. With one on either side, the two
    // channels tell the sources apart without any unmixing.
    auto speaker = [&](const char* name, glm::vec3 at, bool ignorePause) {
        Object& o = lb.f->scene.create(name);
        o.transform().setPosition(at);
        auto* s = o.add<AudioSource>();
        s->clip = "tone";
        s->spatialBlend = 1;
        s->ignoreListenerPause = ignorePause;
        s->play();
        return s;
    };
    AudioSource* effect = speaker("Effect", {-1, 0, 0}, false); // heard on the left
    speaker("BG_Musik", {1, 0, 0}, true);                       // heard on the right
    lb.run(0.2f);
    lb.f->engine.time().timeScale = 0;
    const std::size_t pausedFrom = lb.frames();
    lb.run(0.4f);
    const std::size_t pausedTo = lb.frames();
    lb.f->engine.time().timeScale = 1;
    lb.run(0.2f);

    const Loudness before = rms(lb.rendered, 0, pausedFrom);
    // The first 882 frames after each switch, one engine frame, are skipped so that the change
    // itself is not measured.
    const Loudness paused = rms(lb.rendered, pausedFrom + 882, pausedTo);
    const Loudness after = rms(lb.rendered, pausedTo + 882, lb.frames());
    EXPECT_GT(before.left, 0.2);
    EXPECT_LT(paused.left, 1e-4) << "the effect is held";
    EXPECT_NEAR(paused.right, before.right, 0.02) << "the music plays on";
    EXPECT_NEAR(after.left, before.left, 0.02) << "the effect resumes";
    // 0.2 s before the pause and 0.2 s after it; the 0.4 s held in between do not count.
    EXPECT_NEAR(effect->time(), 0.4f, 1e-4f);
}

TEST(OpenAlLoopback, MoreSoundsThanVoicesAreSkippedWithOneWarningAndVoicesComeBack) {
    Loopback lb;
    if (!lb.device) GTEST_SKIP() << "this OpenAL has no loopback device";
    writeTone(lb.f->assets.file("tick.wav"), 0.1f, kRate);
    auto* s = lb.f->scene.create("Clock").add<AudioSource>();
    LogCapture log;
    log::setQuiet(true);
    // All 400 start before any frame runs, so none can end and free its voice for a later one. The
    // device runs out on the way, and the surplus plays may add only a single warning.
    for (int i = 0; i < 400; ++i)
        s->playOneShot("tick");
    log::setQuiet(false);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("every OpenAL source is in use"));
    lb.run(0.1f);
    EXPECT_GT(rms(lb.rendered, 0, lb.frames()).left, 0.05);

    s->clip = "tick";
    // The one-shots' 0.1 s is over by now. This play needs a voice of its own, so sound after
    // `from` shows that theirs can be used again.
    s->play();
    const std::size_t from = lb.frames();
    lb.run(0.1f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_GT(rms(lb.rendered, from, lb.frames()).left, 0.01) << "the voices were given back";
    EXPECT_EQ(log.lines().size(), 1u);
}
