/*
 * Loads sound files through a clip cache and compares samples, format and error texts. The tests
 * write WAV files into a temporary folder and spoil copies of good files to provoke one fault
 * each; the good Ogg file comes from the assets. The cache must give one clip for a file whatever
 * name it is asked by, and must remember failures as well as successes.
 */
#include "AudioFixture.h"
#include "platform/audio/VorbisFile.h"
#include "platform/core/Log.h"

#include <fstream>

using namespace creak;
using namespace creak::test;

namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A shipped clip made by tools/sounds: 0.25 s of beep, mono 22050 Hz.
const char* const kShippedOgg = "sounds/beep.ogg";

} // namespace

TEST(AudioClip, WavRoundTripsItsSamplesAndLength) {
    struct Case {
        int rate;
        int channels;
        float seconds;
    };
    TempFolder dir;
    AudioClipCache cache(dir.path);
    // A name made from rate and channels keeps the cache from answering with the clip of an
    // earlier case. The lengths are exact in binary, so 0.5 s at 22050 Hz is 11025 samples and
    // comes back unrounded; a length of 0 must still give a clip.
    for (const Case c : {Case{22050, 1, 0.5f}, Case{44100, 2, 0.25f}, Case{8000, 1, 0}}) {
        const std::string name = "t" + std::to_string(c.rate) + "_" + std::to_string(c.channels);
        writeTone(dir.file(name + ".wav"), c.seconds, c.rate, c.channels);
        auto clip = cache.get(name);
        ASSERT_NE(clip, nullptr) << cache.error(name);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), c.rate);
        EXPECT_DOUBLE_EQ(clip->length(), c.seconds);
        EXPECT_EQ(clip->samples(), tone(c.seconds, c.rate, c.channels));
    }
}

TEST(AudioClip, DecodedOncePerFileWhateverItIsCalled) {
    TempFolder dir;
    writeTone(dir.file("door.wav"), 0.1f);
    AudioClipCache cache(dir.path);
    auto byName = cache.get("door");
    EXPECT_EQ(cache.get("sounds/door.wav"), byName);
    EXPECT_EQ(cache.get((dir.path / "sounds/../sounds/door.wav").string()), byName);
    // With the file gone, the next request can be met only from the cache.
    std::filesystem::remove(dir.file("door.wav"));
    EXPECT_EQ(cache.get("door"), byName) << "kept after the first load";
}

TEST(AudioClip, OggVorbisFromTheSoundTool) {
    AudioClipCache cache(findAssetsFolder());
    auto clip = cache.get(kShippedOgg);
    ASSERT_NE(clip, nullptr) << cache.error(kShippedOgg);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 22050);
    // The tolerance of 0.001 s is about 22 samples at this rate.
    EXPECT_NEAR(clip->length(), 0.25, 1e-3);
    int peak = 0;
    // Widened to int, where the absolute value of -32768 fits.
    for (std::int16_t s : clip->samples())
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << "audible";
    EXPECT_EQ(cache.get("beep"), clip) << "the bare name finds the .ogg";
}

TEST(AudioClip, DamagedOrMissingFilesGiveAnErrorNamingTheFile) {
    TempFolder dir;
    const auto ogg = readFile(findAssetsFolder() / kShippedOgg);
    ASSERT_GT(ogg.size(), 200u);
    std::string error;
    ASSERT_TRUE(writeWav(dir.file("good.wav"), 1, 22050, tone(0.1f), error));
    const auto wav = readFile(dir.file("good.wav"));

    // Works on a copy, since b is taken by value, and overwrites from at without growing it, so at
    // plus the size of put must stay within b.
    auto with = [](std::vector<std::uint8_t> b, std::size_t at, std::vector<std::uint8_t> put) {
        std::copy(put.begin(), put.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // The offsets follow the WAV header: 8 holds the WAVE mark, 20 the sample format, 22 the
    // channel count and 34 the bits per sample. cut.wav keeps 60 bytes, so after the 8-byte head
    // of the chunk at 36 only 16 bytes of samples are left. scrambled.ogg keeps its first and last
    // four bytes, so it still starts like an Ogg file and gets a different error from plain text.
    const std::vector<Case> cases = {
        {"empty.wav", {}, "neither an Ogg Vorbis nor a WAV file"},
        {"text.ogg", {'h', 'e', 'l', 'l', 'o'}, "neither an Ogg Vorbis nor a WAV file"},
        {"cut.wav", {wav.begin(), wav.begin() + 60}, "\"data\" chunk at byte 36 runs past the end"},
        {"eight_bit.wav", with(wav, 34, {8, 0}), "only 16-bit samples"},
        {"float.wav", with(wav, 20, {3, 0}), "only PCM samples"},
        {"six_channels.wav", with(wav, 22, {6, 0}), "only mono and stereo"},
        {"no_wave.wav", with(wav, 8, {'A', 'V', 'I', ' '}), "not a RIFF WAVE file"},
        {"cut.ogg", {ogg.begin(), ogg.begin() + 100}, "not a readable Ogg Vorbis stream"},
        {"scrambled.ogg", with(ogg, 4, std::vector<std::uint8_t>(ogg.size() - 8, 0x5A)),
         "not a readable Ogg Vorbis stream"},
    };
    AudioClipCache cache(dir.path);
    LogCapture log;
    log::setQuiet(true);
    for (const Case& c : cases) {
        writeFile(dir.file(c.file), c.bytes);
        const std::string clip = std::string("sounds/") + c.file;
        EXPECT_EQ(cache.get(clip), nullptr) << c.file;
        // The second request must fail too, but without logging again: nine damaged files and the
        // absent one make 10 lines at the end.
        EXPECT_EQ(cache.get(clip), nullptr) << c.file;
        const std::string expected = "audio clip " + dir.file(c.file).string() + ": ";
        EXPECT_EQ(cache.error(clip).rfind(expected, 0), 0u) << cache.error(clip);
        EXPECT_NE(cache.error(clip).find(c.reason), std::string::npos) << cache.error(clip);
    }
    EXPECT_EQ(cache.get("sounds/absent.wav"), nullptr);
    log::setQuiet(false);
    EXPECT_NE(cache.error("sounds/absent.wav").find("absent.wav: no such file"), std::string::npos);
    EXPECT_EQ(log.lines().size(), cases.size() + 1) << "one line per file, however often asked";
}
