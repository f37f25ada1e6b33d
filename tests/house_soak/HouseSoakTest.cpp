// Many simulated days in the real house with a wandering player. The runs here are short;
// CREAK_SOAK_DAYS sets a long run of that many day ends, CREAK_SOAK_SEED its seed, and
// CREAK_SOAK_TRACE prints what a run waits for, frame by frame.

#include "house_soak/SoakRun.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

namespace creak::test {
namespace {

long fromEnvironment(const char* name, long otherwise) {
    const char* v = std::getenv(name);
    if (!v || !*v) return otherwise;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return *end == '\0' && n > 0 ? n : otherwise;
}

SoakReport run(SoakOptions o) {
    if (std::getenv("CREAK_SOAK_TRACE")) o.trace = &std::cout;
    const SoakReport r = runSoak(o);
    std::cout << "seed " << o.seed << ": " << r.summary();
    return r;
}

void expectSound(const SoakReport& r) {
    EXPECT_TRUE(r.faults.empty()) << r.summary();
    EXPECT_LE(r.maxLiveMarkers, 1) << r.summary();
    // Every catch ended its day; every game began with a day, every other day end too.
    EXPECT_EQ(r.catches, r.dayEnds) << r.summary();
    EXPECT_EQ(r.days, r.games + r.dayEnds - r.gameOvers) << r.summary();
    EXPECT_TRUE(r.errorLines.empty()) << r.summary();
    EXPECT_EQ(r.leftOverNight.count("noiseobject"), 0u) << r.summary();
}

TEST(HouseSoak, ManyDaysWithAWanderingPlayer) {
    SoakOptions o;
    o.seed = static_cast<std::uint64_t>(fromEnvironment("CREAK_SOAK_SEED", 1));
    o.days = static_cast<int>(fromEnvironment("CREAK_SOAK_DAYS", 1));
    // A short run chases the enemies sooner.
    if (o.days == 1) o.eagerAfter = 10;
    const SoakReport r = run(o);
    expectSound(r);
    EXPECT_EQ(r.dayEnds, o.days) << r.summary();
}

// The first game starts with one catch left: its day end is the game over, the ending
// goes back to the menu, and Play starts a new game at full health.
TEST(HouseSoak, AGameOverGoesBackToTheMenuForANewGame) {
    SoakOptions o;
    o.seed = 3;
    o.days = 1;
    o.firstGameHealth = 20;
    o.eagerAfter = 0;
    const SoakReport r = run(o);
    expectSound(r);
    EXPECT_EQ(r.gameOvers, 1) << r.summary();
    EXPECT_EQ(r.games, 2) << r.summary();
    EXPECT_EQ(r.days, 2) << r.summary();
}

TEST(HouseSoak, TheSameSeedPlaysTheSameDays) {
    SoakOptions o;
    o.seed = 7;
    o.maxFrames = 500;
    // Straight to the first day's trigger, so the enemies wake and walk too.
    o.eagerAfter = 1;
    const SoakReport a = run(o);
    const SoakReport b = run(o);
    expectSound(a);
    EXPECT_NE(a.digest, 0u);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.noises, b.noises);
    EXPECT_EQ(a.markers, b.markers);
}

// The day end has Grandpa destroy his markers: the Grandpa marker of the player's noise
// on the first day of this seed is gone when the second day wakes the house.
TEST(HouseSoak, GrandpasMarkersAreGoneAfterTheNight) {
    SoakOptions o;
    o.seed = 1;
    o.days = 1;
    o.eagerAfter = 10;
    const SoakReport r = run(o);
    expectSound(r);
    EXPECT_EQ(r.leftOverNight.count("noiseobjectgranpa"), 0u) << r.summary();
}

} // namespace
} // namespace creak::test
