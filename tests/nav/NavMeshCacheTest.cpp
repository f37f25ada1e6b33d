/*
 * Builds navigation meshes against a disk cache in a temporary folder and checks when the result
 * is read back and when it is made afresh. The helper buildOnce starts a new scene on each call,
 * so the file under dir_ is what carries over from one build to the next, and lastPath_ holds a
 * path through the wall room for comparing results. Changed, damaged or foreign cache contents
 * must lead to a new build, and so must a folder that cannot be created. The directory test at the
 * end needs no folder and works on environment variables alone.
 */
#include "platform/nav/NavMeshCache.h"

#include "nav/NavFixtures.h"
#include "nav/NavScene.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshBuilder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace creak {
namespace {

namespace fs = std::filesystem;

class NavMeshCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep tests running in parallel out of each other's folder. The
        // folder is cleared but not created, so a test can put something else at this path first.
        dir_ = fs::temp_directory_path() /
               ("creak-nav-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A scene building the fixture with the cache in the test folder, always written.
    Navigation::Source buildOnce(const NavGeometry& g) {
        navtest::NavScene world(g);
        // The NavScene constructor has already built once with an empty cache directory. The build
        // below is therefore the one that can use dir_, and the one lastSource reports.
        world.nav().setCache(dir_, 0);
        world.nav().build(g);
        lastPath_ = world.nav().calculatePath({4, 0, -5}, {4, 0, 5});
        return world.nav().lastSource();
    }
    fs::path fileOf(const NavGeometry& g) const {
        // The key is taken with default settings, so this names the right file only while build(g)
        // uses those defaults too.
        return NavMeshCache(dir_).fileFor(NavMeshCache::keyOf(g, {}));
    }
    std::vector<std::uint8_t> read(const fs::path& file) const {
        // A file that cannot be opened gives an empty vector, which then fails the comparison with
        // the good bytes.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const fs::path& file, const std::vector<std::uint8_t>& bytes) const {
        // The stream closes when the function returns, so the bytes are in the file before the
        // next build reads it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    fs::path dir_;
    // Overwritten by each buildOnce, so copy it before building again if the old path is still
    // needed.
    NavMeshPath lastPath_;
};

TEST_F(NavMeshCacheTest, SecondLoadComesFromTheCacheAndBehavesTheSame) {
    const NavGeometry g = navtest::roomWithWall();
    EXPECT_EQ(buildOnce(g), Navigation::Source::Built);
    ASSERT_TRUE(fs::exists(fileOf(g)));
    const NavMeshPath built = lastPath_;
    EXPECT_EQ(buildOnce(g), Navigation::Source::Cache);
    EXPECT_EQ(lastPath_.status, built.status);
    EXPECT_EQ(lastPath_.corners, built.corners);
}

TEST_F(NavMeshCacheTest, KeyFollowsGeometryAndSettings) {
    const NavGeometry g = navtest::roomWithWall();
    NavGeometry moved = g;
    moved.vertices[0].x += 0.01f;
    NavBuildSettings wider;
    wider.agentRadius = 0.5f;
    const auto key = NavMeshCache::keyOf(g, {});
    // A second copy of the fixture has its own vectors, so equal keys show that contents count and
    // not addresses.
    EXPECT_EQ(key, NavMeshCache::keyOf(navtest::roomWithWall(), {}));
    EXPECT_NE(key, NavMeshCache::keyOf(moved, {}));
    EXPECT_NE(key, NavMeshCache::keyOf(g, wider));
    // Changed geometry is built afresh even with the old file present.
    EXPECT_EQ(buildOnce(g), Navigation::Source::Built);
    EXPECT_EQ(buildOnce(moved), Navigation::Source::Built);
}

TEST_F(NavMeshCacheTest, DamagedOrStaleFilesAreRebuiltAndReplaced) {
    const NavGeometry g = navtest::roomWithWall();
    ASSERT_EQ(buildOnce(g), Navigation::Source::Built);
    // Serves as the reference below, where a rebuilt file must match it byte for byte; the build
    // therefore has to be deterministic.
    const std::vector<std::uint8_t> good = read(fileOf(g));
    const NavMeshPath reference = lastPath_;

    // Sound bytes made for other geometry, stored under this geometry's name.
    const NavMeshData other = buildNavMeshData(navtest::twoDoorways(), {});
    const auto foreign = other.serialize(NavMeshCache::keyOf(navtest::twoDoorways(), {}));
    // A layer that passes the checksum but is no tile layer.
    NavMeshData broken = buildNavMeshData(g, {});
    // The layer keeps its size and the file gets the right key, so only reading the layer itself
    // can reveal the damage.
    broken.layers[0].assign(broken.layers[0].size(), 0xab);
    const auto badLayer = broken.serialize(NavMeshCache::keyOf(g, {}));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"truncated", {good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)}},
        {"one byte flipped", good},
        {"garbage", std::vector<std::uint8_t>(4096, 0x5a)},
        {"other geometry", foreign},
        {"malformed layer", badLayer},
    };
    // The index relies on the order of the list above: entry 2 starts as a full copy of the good
    // bytes, and the xor changes a single bit of it.
    cases[2].bytes[good.size() / 3] ^= 0x10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(fileOf(g), c.bytes);
        // A new capture per case, so a warning from an earlier case cannot satisfy the check
        // below.
        LogCapture log;
        log::setQuiet(true);
        EXPECT_EQ(buildOnce(g), Navigation::Source::Built);
        log::setQuiet(false);
        EXPECT_TRUE(log.contains(fileOf(g).string())) << "the warning names the file";
        EXPECT_EQ(lastPath_.corners, reference.corners);
        EXPECT_EQ(read(fileOf(g)), good) << "replaced by a sound file";
    }
}

TEST_F(NavMeshCacheTest, UnwritableCacheStillBuilds) {
    fs::create_directories(dir_.parent_path());
    // The temporary stream creates a plain file and closes it at the end of the statement. No
    // folder can then be made at that path, whatever rights the user running the test has.
    std::ofstream(dir_) << "a file where the folder should be";
    LogCapture log;
    log::setQuiet(true);
    EXPECT_EQ(buildOnce(navtest::roomWithWall()), Navigation::Source::Built);
    log::setQuiet(false);
    EXPECT_EQ(lastPath_.status, NavMeshPathStatus::Complete);
    EXPECT_FALSE(log.lines().empty());
}

TEST(NavMeshCacheDirectory, FollowsTheEnvironment) {
    // Copied into strings because the pointers from getenv may no longer hold once setenv is
    // called.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const std::string xdg = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
    struct Case {
        const char *xdg, *home, *expected;
    };
    // An empty XDG_CACHE_HOME counts as unset and falls back to .cache under HOME. With both empty
    // the result is an empty path, the value NavScene passes to run without a disk cache.
    for (const Case& c : {Case{"/tmp/xdg", "/home/u", "/tmp/xdg/creakhouse"},
                          Case{"", "/home/u", "/home/u/.cache/creakhouse"}, Case{"", "", ""}}) {
        ::setenv("XDG_CACHE_HOME", c.xdg, 1);
        ::setenv("HOME", c.home, 1);
        // Not an ASSERT: that would return at once and leave the changed variables to later tests
        // in the process.
        EXPECT_EQ(NavMeshCache::defaultDirectory(), fs::path(c.expected));
    }
    ::setenv("HOME", home.c_str(), 1);
    if (xdg.empty())
        ::unsetenv("XDG_CACHE_HOME");
    else
        ::setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
}

} // namespace
} // namespace creak
