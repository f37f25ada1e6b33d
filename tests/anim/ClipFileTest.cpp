/*
 * Follows animation clips from YAML text to lookup by name. The first tests parse fixture files
 * and inline text and compare curves, events and line numbers with what was written; bad or cut
 * text must come back as an error with no clips. Further tests write clip files into a temporary
 * folder and load it as a library, where a refused file must leave nothing behind. The last test
 * lays a scene's library over the engine's shared one and looks clips up through both.
 */
#include "platform/anim/ClipFile.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace creak {
namespace {

// The fixtures are found from CREAK_ROOT, or from the working directory when it is unset, so
// without the variable the tests must be started in the project root.
std::filesystem::path fixtures() {
    const char* root = std::getenv("CREAK_ROOT");
    return std::filesystem::path(root ? root : ".") / "tests/anim/fixtures";
}

// Tests that provoke errors on purpose keep standard error clean.
struct Quiet {
    Quiet() { log::setQuiet(true); }
    ~Quiet() { log::setQuiet(false); }
};

TEST(ClipFileTest, ReadsEveryPartOfAClip) {
    const ClipFileResult r = loadClipFile(fixtures() / "doors.clip");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.clips.size(), 2u);

    const AnimationClip& open = r.clips[0];
    EXPECT_EQ(open.name, "HouseDoorOpen");
    EXPECT_EQ(open.wrapMode, WrapMode::Once);
    EXPECT_FLOAT_EQ(open.length, 1.2f); // the last key, as no length is given
    EXPECT_TRUE(open.source.ends_with("doors.clip:2")) << open.source;
    ASSERT_EQ(open.curves.size(), 2u);
    const Curve& hinge = open.curves[0];
    EXPECT_EQ(hinge.target, (CurveTarget{"Hinge", CurveProperty::Rotation}));
    EXPECT_EQ(hinge.channels, 3);
    EXPECT_EQ(hinge.times, (std::vector<float>{0, 1.2f}));
    // Values lie flat, key after key: with 3 channels the first three belong to time 0 and the
    // last three to time 1.2, so the second channel goes from 0 to 90.
    EXPECT_EQ(hinge.values, (std::vector<float>{0, 0, 0, 0, 90, 0}));
    const Curve& colour = open.curves[1];
    EXPECT_EQ(colour.target,
              (CurveTarget{"Hinge/Panel", CurveProperty::Field, "TestLamp", "color"}));
    EXPECT_EQ(colour.channels, 4);
    EXPECT_EQ(colour.keyCount(), 3u);
    ASSERT_EQ(open.events.size(), 2u);
    EXPECT_EQ(open.events[0].operation, "creak");
    EXPECT_EQ(open.events[0].argument.kind(), ValueKind::None);
    EXPECT_EQ(open.events[1].operation, "settle");
    EXPECT_FLOAT_EQ(open.events[1].time, 1.2f);
    // The argument is read through a pointer, so a null one must stop the test before the next
    // line.
    ASSERT_NE(open.events[1].argument.as<std::string>(), nullptr);
    EXPECT_EQ(*open.events[1].argument.as<std::string>(), "open");

    const AnimationClip& close = r.clips[1];
    EXPECT_FLOAT_EQ(close.length, 1.5f);
    EXPECT_EQ(*close.events[0].argument.as<std::string>(), "closed");

    const ClipFileResult walk = loadClipFile(fixtures() / "walk.clip");
    ASSERT_TRUE(walk.ok()) << walk.error;
    ASSERT_EQ(walk.clips.size(), 1u);
    EXPECT_EQ(walk.clips[0].wrapMode, WrapMode::Loop);
    EXPECT_EQ(walk.clips[0].curves[1].values, (std::vector<float>{1, 0})); // true, false
    EXPECT_EQ(walk.clips[0].curves[0].target.path, "");
}

// The kind follows the way the value is written: quotes make 12 a string, bare digits an int, a
// point or an exponent a float (2e1 reads as 20), and other bare text a string. With all five
// events at time 0 and no length given, the length comes out as 0.
TEST(ClipFileTest, EventArgumentsKeepTheirWrittenKind) {
    const ClipFileResult r = parseClipFile(R"(name: Talk
events:
  - {time: 0, call: say, arg: "12"}
  - {time: 0, call: say, arg: 12}
  - {time: 0, call: say, arg: 1.5}
  - {time: 0, call: say, arg: hello there}
  - {time: 0, call: say, arg: 2e1}
)",
                                           "talk.clip");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& e = r.clips[0].events;
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(*e[0].argument.as<std::string>(), "12");
    EXPECT_EQ(*e[1].argument.as<int>(), 12);
    EXPECT_FLOAT_EQ(*e[2].argument.as<float>(), 1.5f);
    EXPECT_EQ(*e[3].argument.as<std::string>(), "hello there");
    EXPECT_FLOAT_EQ(*e[4].argument.as<float>(), 20);
    EXPECT_FLOAT_EQ(r.clips[0].length, 0);
}

struct BadFile {
    const char* text;
    const char* error; // what the message must read, after "bob.clip:"
};

TEST(ClipFileTest, BadFilesAreRefusedWithTheLineOfTheFault) {
    const BadFile cases[] = {
        {"name: Bob\ncurves:\n  - property: postion\n    keys: [[0, 1, 2, 3]]\n",
         "3: unknown property 'postion'"},
        {"name: Bob\nlenght: 2\n", "2: unknown key 'lenght' in a clip"},
        {"name: Bob\nwrap: pingpong\n", "2: unknown wrap mode 'pingpong'"},
        {"length: 2\n", "1: a clip has no 'name'"},
        {"name: Bob\ncurves:\n  - property: scale\n    keys:\n      - [0, 1, 1]\n",
         "5: a scale key has 3 values, not 2"},
        {"name: Bob\ncurves:\n  - property: Light.intensity\n    keys:\n      - [0, 1]\n      - "
         "[1, 1, 1, 1, 1]\n",
         "6: every key of a curve has the same number of values"},
        {"name: Bob\ncurves:\n  - property: position\n    keys:\n      - [1, 0, 0, 0]\n      - "
         "[0.5, 0, 0, 0]\n",
         "6: key times must increase"},
        {"name: Bob\ncurves:\n  - property: position\n    keys:\n      - [-1, 0, 0, 0]\n",
         "5: a key time cannot be negative"},
        {"name: Bob\ncurves:\n  - property: position\n    keys:\n      - [0, 0, up, 0]\n",
         "5: a key value must be a number, not 'up'"},
        {"name: Bob\ncurves:\n  - property: position\n    keys: []\n",
         "4: 'keys' must be a list of keys"},
        {"name: Bob\ncurves:\n  - property: MeshRenderer.\n    keys: [[0, 1]]\n",
         "3: unknown property 'MeshRenderer.'"},
        {"name: Bob\ncurves:\n  - property: Light.color\n    keys: [[0, 1, 1, 1]]\n",
         "4: a field key has 1 value (float or bool) or 4 (colour r g b a), not 3"},
        {"name: Bob\nlength: 1\ncurves:\n  - property: position\n    keys: [[2, 0, 0, 0]]\n",
         "2: a key of 'position' lies past the length"},
        {"name: Bob\nlength: 1\nevents:\n  - {time: 3, call: step}\n",
         "2: the event 'step' lies past the length"},
        {"name: Bob\nevents:\n  - {time: 0}\n", "3: an event has no 'call'"},
        {"name: Bob\nevents:\n  - {time: 0, call: step, arg: [1, 2]}\n",
         "3: an event argument is one string, float or int"},
        {"- name: Bob\n- name: Bob\n", "2: a second clip named 'Bob'"},
        {"name: Bob\ncurves:\n  - property: position\n    keys: [[0, 0, 0, 0]]\n  - property: "
         "position\n    keys: [[0, 0, 0, 0]]\n",
         "5: a second curve for 'position'"},
        {"name: Bob\nlength: -1\n", "2: a length cannot be negative"},
        {"name: Bob\ncurves: {a: 1}\n", "2: 'curves' must be a list"},
        {"name: [Bob\n", "2: "}, // the YAML itself is broken
        {"", "1: the file holds no clip"},
        {"just text\n", "1: a clip must be a map of settings"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.text);
        const ClipFileResult r = parseClipFile(c.text, "clips/bob.clip");
        EXPECT_FALSE(r.ok());
        // A refused file gives no clips at all, even when an earlier clip in it was good, as in
        // the case with two clips named Bob.
        EXPECT_TRUE(r.clips.empty());
        // Only the start is compared, so the case with broken YAML can pin the line and leave the
        // wording after it open.
        EXPECT_TRUE(r.error.starts_with(std::string("clips/bob.clip:") + c.error)) << r.error;
    }
}

// Every cut of a good file either still reads or is refused with its file and line.
TEST(ClipFileTest, ACutFileNeverCrashesTheReader) {
    std::ifstream in(fixtures() / "doors.clip");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fixture that cannot be opened would read as empty text and leave the loop below nothing to
    // cut.
    ASSERT_GT(text.size(), 100u);
    int refused = 0;
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
        const ClipFileResult r = parseClipFile(text.substr(0, cut), "doors.clip");
        if (r.ok()) {
            EXPECT_FALSE(r.clips.empty());
            continue;
        }
        ++refused;
        EXPECT_TRUE(r.clips.empty());
        ASSERT_TRUE(r.error.starts_with("doors.clip:")) << r.error;
        // Skips the 11 characters of "doors.clip:". atoi reads the digits that follow and gives 0
        // when there are none, which the check for at least 1 catches.
        const int line = std::atoi(r.error.c_str() + 11);
        EXPECT_GE(line, 1) << r.error;
        EXPECT_LE(line, 1 + std::count(text.begin(), text.begin() + static_cast<long>(cut), '\n'))
            << r.error;
    }
    EXPECT_GT(refused, 0);
}

TEST(ClipFileTest, AMissingFileIsAnErrorNamingIt) {
    const ClipFileResult r = loadClipFile("no/such/place.clip");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "no/such/place.clip: cannot be read");
}

class ClipLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's own name in the path keeps the tests of this class out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("creak-clips-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the library reads the file.
        std::ofstream(dir / name) << text;
    }
    std::filesystem::path dir;
};

// The files are expected in name order: a_doors.clip takes the name Open first, so c_taken.clip is
// the one that clashes, and the errors come back in the same order. notes.txt counts neither as a
// clip nor as an error.
TEST_F(ClipLibraryTest, AFolderLoadsItsGoodFilesAndRefusesTheBadOnes) {
    write("a_doors.clip", "- {name: Open, length: 1}\n- {name: Close, length: 2, wrap: loop}\n");
    write("b_bad.clip", "name: Broken\nwrap: sideways\n");
    write("c_taken.clip", "- {name: Fresh}\n- {name: Open}\n");
    write("d_walk.clip", "name: Walk\nlength: 0.5\nwrap: clampForever\n");
    write("notes.txt", "not a clip");
    ClipLibrary library;
    Quiet quiet;
    LogCapture log;
    const std::vector<std::string> errors = library.loadFolder(dir);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("b_bad.clip:2: unknown wrap mode 'sideways'"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("c_taken.clip:2: clip 'Open' is already defined at"),
              std::string::npos)
        << errors[1];
    EXPECT_NE(errors[1].find("a_doors.clip:1"), std::string::npos) << errors[1];
    // Quiet does not keep lines from the capture, so the two errors also show up as two log lines.
    EXPECT_EQ(log.lines().size(), 2u);

    EXPECT_EQ(library.size(), 3u);
    EXPECT_NE(library.find("Open"), nullptr);
    EXPECT_EQ(library.find("Fresh"), nullptr); // its file was refused whole
    EXPECT_EQ(library.find("Broken"), nullptr);
    EXPECT_FLOAT_EQ(library.find("Close")->length, 2);
    // The listing is sorted by clip name, not by place in the file: Close is written after Open
    // but is listed first.
    EXPECT_EQ(describeClips(library.clips()),
              "Close  2 s  loop  " + (dir / "a_doors.clip").string() + ":2\n" +
                  "Open  1 s  once  " + (dir / "a_doors.clip").string() + ":1\n" +
                  "Walk  0.5 s  clampForever  " + (dir / "d_walk.clip").string() + ":1\n");
}

TEST_F(ClipLibraryTest, AMissingFolderIsOneError) {
    ClipLibrary library;
    Quiet quiet;
    const auto errors = library.loadFolder(dir / "absent");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("absent: cannot be read"), std::string::npos) << errors[0];
}

TEST(ClipLibrarySceneTest, ASceneListsItsOwnClipsOverTheEngines) {
    Engine engine;
    engine.loadScene("Empty");
    AnimationSystem& system = engine.scene()->service<AnimationSystem>();
    ClipLibrary& shared = ClipLibrary::forEngine(engine);
    // One engine gives the same library on each request, so clips added through one reference are
    // seen through the other.
    EXPECT_EQ(&shared, &ClipLibrary::forEngine(engine));
    shared.add(AnimationClip{"idle", 2});
    shared.add(AnimationClip{"Walk", 1});
    // The same name is no clash here, since the scene has a library of its own; its Walk hides the
    // shared one of length 1.
    system.library().add(AnimationClip{"Walk", 3});
    EXPECT_FLOAT_EQ(system.findClip("Walk")->length, 3);
    EXPECT_FLOAT_EQ(system.findClip("idle")->length, 2);
    EXPECT_EQ(system.findClip("Run"), nullptr);
    // Walk is listed once, with the scene's length. It comes before idle because capital letters
    // sort ahead of small ones.
    EXPECT_EQ(describeClips(system.clips()), "Walk  3 s  once  code\nidle  2 s  once  code\n");

    Quiet quiet;
    // Within one library a taken name is refused, and the clip added first stays.
    EXPECT_FALSE(system.library().add(AnimationClip{"Walk", 4}));
    EXPECT_FLOAT_EQ(system.findClip("Walk")->length, 3);
}

} // namespace
} // namespace creak
