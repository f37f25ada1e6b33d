/*
 * Plays generated WAV files through audio sources on an engine with the null backend, and compares
 * what a source reports with the voices that backend holds. Time passes only through frames run by
 * the fixture, so positions and end times can be worked out exactly. Tests with more than one
 * voice take the ordered voice map to list voices in the order they started: begin() is the
 * oldest, rbegin() the newest. A file has to be written before the source that names it plays.
 */
#include "platform/audio/AudioSource.h"

#include "AudioFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

using namespace creak;
using namespace creak::test;

namespace {

// The source is added without a batch, so it is already awake when its clip is set. Tests
// therefore call play() themselves instead of relying on playOnAwake.
AudioSource& addSource(Scene& scene, const std::string& clip, const std::string& name = "Speaker") {
    auto* s = scene.create(name).add<AudioSource>();
    s->clip = clip;
    return *s;
}

} // namespace

TEST(AudioSource, PlaysForTheClipLengthDividedByPitch) {
    struct Case {
        float pitch;
        float seconds;
        float frame;
    };
    // The last two cases repeat earlier pitches with frames of 1/60 and 1/144 s, so the end may
    // not depend on the frame length.
    for (const Case c : {Case{1, 2, 0.02f}, Case{2, 1, 0.02f}, Case{0.5f, 4, 0.02f},
                         Case{1, 2, 1.0f / 60}, Case{2, 1, 1.0f / 144}}) {
        AudioFixture f;
        writeTone(f.assets.file("two.wav"), 2);
        AudioSource& s = addSource(f.scene, "two");
        s.pitch = c.pitch;
        s.play();
        // Stops one frame short of the end. At pitch 2 and 0.02 s frames that is 0.98 s of running
        // and a position of 1.96 in the 2 s clip; the single frame run below then has to finish
        // it.
        f.run(c.seconds - c.frame, c.frame);
        EXPECT_TRUE(s.isPlaying()) << "pitch " << c.pitch << ", frames of " << c.frame;
        EXPECT_NEAR(s.time(), (c.seconds - c.frame) * c.pitch, 1e-4f);
        EXPECT_EQ(f.output().voices().size(), 1u);
        f.run(c.frame, c.frame);
        EXPECT_FALSE(s.isPlaying()) << "pitch " << c.pitch << ", frames of " << c.frame;
        EXPECT_EQ(s.time(), 0);
        EXPECT_TRUE(f.output().voices().empty()) << "the voice is given back";
    }
}

TEST(AudioSource, PitchZeroHoldsAndALoopWraps) {
    AudioFixture f;
    writeTone(f.assets.file("one.wav"), 1);
    AudioSource& held = addSource(f.scene, "one");
    held.pitch = 0;
    held.play();
    AudioSource& looped = addSource(f.scene, "one");
    looped.loop = true;
    looped.play();
    // Pitch 0 advances the position by nothing, so that source never reaches its end. The loop
    // passes the end of its 1 s clip twice and stands at 2.5 - 2 = 0.5.
    f.run(2.5f);
    EXPECT_TRUE(held.isPlaying());
    EXPECT_EQ(held.time(), 0);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_NEAR(looped.time(), 0.5f, 1e-4f);
    EXPECT_TRUE(f.output().voices().begin()->second.params.loop == false);
    EXPECT_TRUE(f.output().voices().rbegin()->second.params.loop);
}

TEST(AudioSource, PauseKeepsThePositionAndSetTimeJumps) {
    AudioFixture f;
    writeTone(f.assets.file("long.wav"), 3);
    AudioSource& s = addSource(f.scene, "long");
    s.play();
    f.run(1);
    s.pause();
    f.run(5);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_NEAR(s.time(), 1, 1e-4f);
    // A paused source keeps its voice in the backend; only the voice's paused flag changes.
    EXPECT_TRUE(f.output().voices().begin()->second.paused);
    s.unPause();
    s.setTime(2.5f);
    // The jump reaches the backend at once, with no frame in between. From 2.5, 0.4 s leads to 2.9
    // and another 0.1 s to the end of the 3 s clip.
    EXPECT_EQ(f.output().voices().begin()->second.offset, 2.5);
    f.run(0.4f);
    EXPECT_NEAR(s.time(), 2.9f, 1e-4f);
    f.run(0.1f);
    EXPECT_FALSE(s.isPlaying());

    s.setTime(9); // while stopped: where the next play starts, within the clip
    EXPECT_EQ(s.time(), 3);
    s.setTime(1.5f);
    s.play();
    EXPECT_EQ(f.output().voices().begin()->second.offset, 1.5);
    s.play();
    EXPECT_EQ(s.time(), 0) << "play while playing starts over";
}

TEST(AudioSource, OneShotsPlayBesideTheClipAndStopEndsBoth) {
    AudioFixture f;
    writeTone(f.assets.file("music.wav"), 3);
    writeTone(f.assets.file("click.wav"), 0.5f);
    AudioSource& s = addSource(f.scene, "music");
    s.volume = 0.5f;
    s.play();
    f.run(1);
    s.playOneShot("click", 0.5f);
    s.playOneShot("click");
    // One voice for the clip and one for each one-shot, even though both one-shots use the same
    // sound.
    EXPECT_EQ(f.output().voices().size(), 3u);
    EXPECT_NEAR(s.time(), 1, 1e-4f) << "the clip was not interrupted";
    std::vector<float> gains;
    for (const auto& [voice, state] : f.output().voices())
        gains.push_back(state.params.gain);
    // In starting order: the clip at the source volume 0.5, the first one-shot at 0.5 * 0.5 =
    // 0.25, and the second, given no scale of its own, at the full source volume.
    EXPECT_EQ(gains, (std::vector<float>{0.5f, 0.25f, 0.5f}));
    f.run(0.5f);
    EXPECT_EQ(f.output().voices().size(), 1u) << "the one-shots ended after 0.5 s";
    // A fresh one-shot, so that stop() has both a clip and a one-shot to end.
    s.playOneShot("click");
    s.stop();
    EXPECT_TRUE(f.output().voices().empty());
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, TimeScaleZeroHoldsAllButSourcesThatIgnoreThePause) {
    AudioFixture f;
    writeTone(f.assets.file("five.wav"), 5);
    AudioSource& effect = addSource(f.scene, "five", "Effect");
    effect.play();
    AudioSource& music = addSource(f.scene, "five", "BG_Musik");
    music.ignoreListenerPause = true;
    music.play();
    f.run(1);
    // From here the frames still last 0.02 s of real time but no game time. The effect stays at 1
    // s while the music goes on to 2 s.
    f.engine.time().timeScale = 0;
    f.run(1);
    EXPECT_NEAR(effect.time(), 1, 1e-4f);
    // A hold by the time scale leaves isPlaying() true, unlike pause(), although the backend voice
    // is paused in both cases.
    EXPECT_TRUE(effect.isPlaying()) << "held, not paused by the game";
    EXPECT_NEAR(music.time(), 2, 1e-4f);
    EXPECT_TRUE(f.output().voices().begin()->second.paused);
    EXPECT_FALSE(f.output().voices().rbegin()->second.paused);
    f.engine.time().timeScale = 0.3f; // slow motion slows no sound
    f.run(1);
    EXPECT_NEAR(effect.time(), 2, 1e-4f);
    EXPECT_FALSE(f.output().voices().begin()->second.paused);
}

TEST(AudioSource, PlayClipAtPointRemovesItsObjectWhenTheClipEnds) {
    struct Case {
        float timeScale;
        float gameSeconds; // until the object is gone
    };
    // The object must live for the clip's 1.5 s of real time at either scale. At 0.3 only 1.5 *
    // 0.3 = 0.45 s of game time pass meanwhile, so a removal timed by the game clock would come
    // far too late.
    for (const Case c : {Case{1, 1.5f}, Case{0.3f, 0.45f}}) {
        AudioFixture f;
        writeTone(f.assets.file("bang.wav"), 1.5f);
        f.engine.time().timeScale = c.timeScale;
        Object* o = playClipAtPoint(f.scene, "bang", {3, 0, 4}, 0.7f);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name(), "One shot audio");
        EXPECT_EQ(o->transform().position(), glm::vec3(3, 0, 4));
        const auto& voice = f.output().voices().begin()->second;
        EXPECT_EQ(voice.params.spatialBlend, 1);
        EXPECT_FLOAT_EQ(voice.params.gain, 0.7f);
        const double start = f.engine.time().time;
        // 74 frames of 0.02 s leave the clip one frame to go, and the 75th ends it and takes the
        // object away.
        f.run(1.48f);
        EXPECT_NE(f.scene.find("One shot audio"), nullptr) << "time scale " << c.timeScale;
        f.run(0.02f);
        EXPECT_EQ(f.scene.find("One shot audio"), nullptr) << "time scale " << c.timeScale;
        EXPECT_NEAR(f.engine.time().time - start, c.gameSeconds, 1e-4);
    }
}

TEST(AudioSource, ListenerFollowsTheCameraAndSourcesTheirObjects) {
    AudioFixture f;
    writeTone(f.assets.file("drip.wav"), 1);
    Object& camera = f.scene.create("Main Camera");
    camera.add<AudioListener>();
    Object& parent = f.scene.create("Shelf");
    Object& child = f.scene.create("Tap", &parent.transform());
    child.transform().setLocalPosition({0, 1, 0});
    auto* s = child.add<AudioSource>();
    s->clip = "drip";
    s->spatialBlend = 1;
    s->play();
    // Both objects move after play(), so the expected positions can only come from an update
    // during the frame. The source is heard at its world position, (5, 0, 0) of the parent plus
    // (0, 1, 0) of its own.
    camera.transform().setPosition({1, 2, 3});
    parent.transform().setPosition({5, 0, 0});
    f.run(0.02f);
    EXPECT_EQ(f.output().listener().position, glm::vec3(1, 2, 3));
    EXPECT_EQ(f.output().voices().begin()->second.params.position, glm::vec3(5, 1, 0));
    s->mute = true;
    f.run(0.02f);
    EXPECT_EQ(f.output().voices().begin()->second.params.gain, 0);
}

TEST(AudioSource, FieldsAndOperationsByName) {
    AudioFixture f;
    writeTone(f.assets.file("door_open.wav"), 1);
    Object& door = f.scene.create("Door");
    AudioSource* s = nullptr;
    {
        // As a scene file sets it: the fields are in place when it wakes and plays.
        Scene::Batch batch(f.scene);
        const TypeInfo* type = reflect::find("AudioSource");
        ASSERT_NE(type, nullptr);
        s = static_cast<AudioSource*>(door.add(*type));
        ASSERT_TRUE(reflect::findField(*type, "clip")->set(*s, Value(std::string("door_open"))));
        ASSERT_TRUE(reflect::findField(*type, "pitch")->set(*s, Value(2.0f)));
    }
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake";
    f.run(0.2f);
    const TypeInfo& type = reflect::typeOf(*s);
    // 0.2 s at pitch 2 make 0.4 s of clip, which also shows that the pitch set by name took
    // effect.
    EXPECT_NEAR(*reflect::findField(type, "time")->get(*s).as<float>(), 0.4f, 1e-4f);
    EXPECT_TRUE(reflect::callOperation(*s, "stop", {}));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(reflect::callOperation(*s, "playOneShot", {Value(std::string("door_open"))}));
    // Exactly one voice: the clip's was released by the stop called by name, and the one-shot took
    // a new one.
    EXPECT_EQ(f.output().voices().size(), 1u);
}

TEST(AudioSource, DisablingStopsAndAMissingClipIsReportedOnce) {
    AudioFixture f;
    writeTone(f.assets.file("hum.wav"), 2);
    AudioSource& s = addSource(f.scene, "hum");
    s.play();
    s.object().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(f.output().voices().empty());

    LogCapture log;
    log::setQuiet(true);
    s.play();
    // The clip is named once by its path with extension and once by its bare name. All three
    // attempts may add only one line to the log, so both spellings have to lead to the same
    // report.
    AudioSource& missing = addSource(f.scene, "sounds/nothing_here.ogg");
    missing.play();
    missing.play();
    missing.playOneShot("nothing_here");
    log::setQuiet(false);
    EXPECT_TRUE(log.contains("disabled"));
    EXPECT_FALSE(missing.isPlaying());
    EXPECT_EQ(missing.clipLength(), 0);
    EXPECT_EQ(log.lines().size(), 2u) << "the disabled play, then one line for the missing file";
    EXPECT_TRUE(
        log.contains((f.assets.path / "sounds/nothing_here.ogg").string() + ": no such file"));
    // With no clip to play, no object is handed back and no voice is taken.
    EXPECT_EQ(playClipAtPoint(f.scene, "nothing_here", {0, 0, 0}), nullptr);
    EXPECT_TRUE(f.output().voices().empty());
}
