/*
 * Checks the conversion from decibels to linear gain, the way a master and a group volume reach
 * what the backend plays, and the refusal of an unknown parameter. The backend test runs frames
 * after each volume change and then reads the null backend's listener and voices.
 */
#include "platform/audio/AudioMixer.h"

#include "AudioFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

using namespace creak;
using namespace creak::test;

TEST(AudioMixer, DecibelsToGain) {
    struct Case {
        float db;
        float gain;
    };
    // At -79.9 the plain formula still holds, 10^(-79.9/20) = 1.0116e-4. At -80 it would give
    // 1e-4, ten times the tolerance, so the cut to zero there is really tested.
    const Case cases[] = {{0, 1},        {-6, 0.501187f},      {-20, 0.1f}, {-40, 0.01f},
                          {6, 1.99526f}, {-79.9f, 1.0116e-4f}, {-80, 0},    {-120, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(AudioMixer::decibelsToGain(c.db), c.gain, 1e-5f) << c.db << " dB";
    EXPECT_NEAR(AudioMixer::decibelsToGain(-6), 0.5f, 0.005f);
}

TEST(AudioMixer, MasterVolumeReachesTheListenerAndGroupsScaleTheirSources) {
    AudioFixture f;
    writeTone(f.assets.file("hum.wav"), 1);
    AudioMixer& mixer = AudioService::mixer(f.engine);
    ASSERT_TRUE(mixer.setFloat("Volume", -6));
    mixer.setGroupVolume("Effects", -20);

    Object& o = f.scene.create("Speaker");
    auto* plain = o.add<AudioSource>();
    plain->clip = "hum";
    plain->volume = 0.8f;
    plain->play();
    auto* grouped = o.add<AudioSource>();
    grouped->clip = "hum";
    grouped->outputGroup = "Effects";
    grouped->play();
    f.run(0.1f);

    EXPECT_NEAR(f.output().listener().gain, 0.501f, 1e-3f);
    std::vector<float> gains;
    for (const auto& [voice, state] : f.output().voices())
        gains.push_back(state.params.gain);
    // The master's -6 dB shows in neither gain, since the listener carries it: 0.8 is the plain
    // source's own volume, 0.1 the group's -20 dB.
    EXPECT_EQ(gains, (std::vector<float>{0.8f, 0.1f}));

    mixer.setFloat("Volume", -80);
    f.run(0.02f);
    EXPECT_EQ(f.output().listener().gain, 0);
    float db = 0;
    ASSERT_TRUE(mixer.getFloat("Volume", db));
    EXPECT_EQ(db, -80);
}

TEST(AudioMixer, UnknownParameterIsRefusedWithAWarning) {
    AudioMixer mixer;
    LogCapture log;
    log::setQuiet(true);
    EXPECT_FALSE(mixer.setFloat("Loudness", -3));
    log::setQuiet(false);
    EXPECT_TRUE(log.contains("Loudness"));
    EXPECT_EQ(mixer.masterGain(), 1);
}
