/*
 * Runs Settings against real files in a temporary folder and checks what reaches the disk, what is
 * read back and what is logged. The usual pattern is to fill one Settings object, let it save by
 * call or by destruction, and open a second one on the same path. Broken, missing and unwritable
 * files must leave a usable object that reads absent keys as 0.
 */
#include "platform/core/Settings.h"

#include "platform/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace creak;
namespace fs = std::filesystem;

namespace {

struct SettingsTest : ::testing::Test {
    // The process id and the test's name make the folder unique, so tests running in parallel do
    // not share files.
    fs::path dir = fs::temp_directory_path() /
                   ("creak-settings-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The sub folder does not exist at first, so saving has to create it.
    fs::path file = dir / "sub" / "settings.txt";
    LogCapture log;
    void SetUp() override {
        // Clears what an interrupted run with the same process id and test name may have left
        // behind.
        fs::remove_all(dir);
        creak::log::setQuiet(true);
    }
    void TearDown() override {
        // The quiet flag is shared by the whole program, so it must be put back for later tests.
        creak::log::setQuiet(false);
        fs::remove_all(dir);
    }
    void write(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

} // namespace

TEST_F(SettingsTest, ValuesSurviveTheProgram) {
    {
        // save is not called here; the end of the block destroys s, and that must write the file
        // before it is opened again.
        Settings s(file);
        EXPECT_EQ(s.getInt("DiffData"), 0) << "an absent key reads 0";
        EXPECT_EQ(s.getFloat("GameVolume"), 0.0f);
        s.setInt("DiffData", 3);
        s.setFloat("MouseSens", 0.1f);
        s.setInt("randomNR", -2);
    }
    Settings again(file);
    EXPECT_EQ(again.getInt("DiffData"), 3);
    EXPECT_EQ(again.getFloat("MouseSens"), 0.1f) << "floats come back to the bit";
    EXPECT_EQ(again.getInt("randomNR"), -2);
    EXPECT_EQ(again.getInt("MouseSens"), 0) << "a float key read as an int is absent";
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(SettingsTest, SaveWritesOnlyWhenSomethingChanged) {
    Settings s(file);
    s.setInt("a", 1);
    ASSERT_TRUE(s.save());
    const auto stamp = fs::last_write_time(file);
    // Deleting the file makes a write visible: it comes back only if save really wrote something.
    fs::remove(file);
    s.setInt("a", 1);
    EXPECT_TRUE(s.save());
    EXPECT_FALSE(fs::exists(file)) << "writing the same value is no change";
    s.setInt("a", 2);
    s.save();
    EXPECT_TRUE(fs::exists(file));
    (void)stamp;
}

TEST_F(SettingsTest, DamagedFilesReadAsEmptyAndAreKept) {
    // The first text holds a good line before the broken one, yet DiffData must read 0 and not 2:
    // one bad line discards the whole file.
    for (const char* text : {"int DiffData 2\nint broken\n", "float x 1.5.2\n", "bool y true\n",
                             "int a 1 2\n", "\x01\x02\x03"}) {
        write(text);
        log.clear();
        Settings s(file);
        EXPECT_EQ(s.getInt("DiffData"), 0) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_NE(log.lines()[0].find("settings.txt:"), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(fs::exists(file.string() + ".damaged")) << "nothing is lost";
        // Removed so that the next text has to produce its own kept copy.
        fs::remove(file.string() + ".damaged");
    }
}

TEST_F(SettingsTest, MissingFileWarnsOnceAndBadKeysAreRefused) {
    Settings s(file);
    EXPECT_EQ(log.lines().size(), 1u);
    // The file holds a type, a key and a value separated by spaces on one line, so a key that is
    // empty or contains a space or a line break could not be read back.
    s.setInt("two words", 1);
    s.setInt("", 1);
    s.setInt("line\nbreak", 1);
    EXPECT_FALSE(s.hasKey("two words"));
    s.setInt("ok", 1);
    s.save();
    Settings again(file);
    EXPECT_EQ(again.getInt("ok"), 1);
}

TEST_F(SettingsTest, UnwritableLocationFailsWithoutCrashing) {
    // Makes settings.txt an ordinary file, so no folder can exist under it and saving below must
    // fail.
    write("");
    Settings s(file / "inside-a-file");
    s.setInt("a", 1);
    EXPECT_FALSE(s.save());
    EXPECT_EQ(s.getInt("a"), 1) << "the value stays in memory";
}
