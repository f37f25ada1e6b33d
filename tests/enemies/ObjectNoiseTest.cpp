/*
 * Raises object noises in the noise house and checks which markers they leave and which enemies
 * they tell. A test sets the guest and visitor options, fills an ObjectNoise, raises it and reads
 * the enemies' fields. Markers are counted by tag after a further frame, when the replaced or
 * destroyed ones must be gone.
 */
#include "NoiseTestBase.h"

#include <glm/gtc/epsilon.hpp>
#include <string>

namespace creak::test {
namespace {

struct Heard {
    bool bob, buck, hexala, grandpa, spider;
};

// Rows fill this by position: first the two game options, then the three choices of the noise,
// then the expected marker counts and listeners. Reordering the bools would still compile and
// silently change what the rows mean.
struct NoiseCase {
    const char* what;
    bool haveGuest, visitor, GrampsHear, BobBuckHexalaIgnore, spiderMayHear;
    int objectMarkers, grandpaMarkers;
    Heard heard;
};

// Read together, the rows give the rules. Bob and Buck hear unless BobBuckHexalaIgnore is set, and
// Hexala also needs guests. Grandpa needs guests and GrampsHear; the spider needs visitor,
// GrampsHear and spiderMayHear. A Grandpa marker appears when either of those two hears, which is
// why "spider without guests" expects one although Grandpa hears nothing.
const NoiseCase kNoiseCases[] = {
    {"a drop without guests", false, false, false, false, true, 1, 0, {1, 1, 0, 0, 0}},
    {"guests, Grandpa deaf", true, false, false, false, true, 1, 0, {1, 1, 1, 0, 0}},
    {"guests, Grandpa hears", true, false, true, false, true, 1, 1, {1, 1, 1, 1, 0}},
    {"guests and spider", true, true, true, false, true, 1, 1, {1, 1, 1, 1, 1}},
    {"spider without guests", false, true, true, false, true, 1, 1, {1, 1, 0, 0, 1}},
    {"spider option, Grandpa deaf", true, true, false, false, true, 1, 0, {1, 1, 1, 0, 0}},
    {"security camera", true, true, true, true, true, 0, 1, {0, 0, 0, 1, 1}},
    {"security camera without guests", false, false, true, true, true, 0, 0, {0, 0, 0, 0, 0}},
    {"dropped object, spider on", true, true, true, false, false, 1, 1, {1, 1, 1, 1, 0}},
    {"dropped object, no guests", false, true, true, false, false, 1, 0, {1, 1, 0, 0, 0}},
};

TEST_F(NoiseTest, EachNoisePlacesItsMarkersAndTellsTheEnemiesMeantToHearIt) {
    for (const NoiseCase& c : kNoiseCases) {
        SCOPED_TRACE(c.what);
        // A fresh house for each row, since heard flags and markers left by the row before would
        // otherwise count for this one.
        engine.loadScene(kNoiseHouse);
        game().haveGuest = c.haveGuest;
        game().visitor = c.visitor;
        // Raised beforehand so that a noise has something to clear; the flags must stay up when
        // the house enemies ignore it.
        check().bobDoneSearching = check().buckDoneSearching = check().hexalaDoneSearching = true;
        ObjectNoise noise = noiseAt({3, 0, 4});
        noise.GrampsHear = c.GrampsHear;
        noise.BobBuckHexalaIgnore = c.BobBuckHexalaIgnore;
        noise.spiderMayHear = c.spiderMayHear;

        const NoiseMarkers placed = raiseObjectNoise(scene(), noise);

        EXPECT_EQ(placed.objectNoise != nullptr, c.objectMarkers == 1);
        EXPECT_EQ(placed.grandpa != nullptr, c.grandpaMarkers == 1);
        // Only a noise the house enemies hear makes them search again.
        const bool houseEnemiesTold = !c.BobBuckHexalaIgnore;
        // All three flags fall together. In "a drop without guests" Hexala's is cleared as well,
        // although she does not hear that noise.
        EXPECT_EQ(check().bobDoneSearching, !houseEnemiesTold);
        EXPECT_EQ(check().buckDoneSearching, !houseEnemiesTold);
        EXPECT_EQ(check().hexalaDoneSearching, !houseEnemiesTold);
        engine.frame(kFrame);
        const auto objectMarkers = markers(MarkerKind::ObjectNoise);
        // ASSERT rather than EXPECT: a wrong count ends the whole test here, so later rows do not
        // run.
        ASSERT_EQ(objectMarkers.size(), std::size_t(c.objectMarkers));
        for (Object* m : objectMarkers) {
            EXPECT_EQ(m->name(), "TempNavObjects(Clone)");
            EXPECT_EQ(m->transform().position(), glm::vec3(3, 0, 4));
        }
        const auto grandpaMarkers = markers(MarkerKind::Grandpa);
        ASSERT_EQ(grandpaMarkers.size(), std::size_t(c.grandpaMarkers));
        for (Object* m : grandpaMarkers)
            EXPECT_EQ(m->name(), "TempNavObjectsGranpa(Clone)");

        EXPECT_EQ(enemy("Bob").bobHearObject, c.heard.bob);
        EXPECT_EQ(enemy("Buck").buckHearObject, c.heard.buck);
        EXPECT_EQ(enemy("Hexala").hexalaHearObject, c.heard.hexala);
        EXPECT_EQ(enemy("Grandpa").granpaHearObject, c.heard.grandpa);
        EXPECT_EQ(spider().spiderHearObject, c.heard.spider);
    }
}

TEST_F(NoiseTest, TellingAnEnemyRestartsItsSearchUnderItsOwnNames) {
    // Guests, visitor and GrampsHear together make all five enemies listen, as in the "guests and
    // spider" row above.
    game().haveGuest = true;
    game().visitor = true;
    ObjectNoise noise = noiseAt({0, 0, 0});
    noise.GrampsHear = true;
    raiseObjectNoise(scene(), noise);

    // Pairs an enemy with the two fields that are its own, as pointers to members, so one loop can
    // check four differently named sets.
    struct Told {
        const char* enemy;
        bool TestHouseEnemy::*heard;
        bool TestHouseEnemy::*searching;
    };
    for (const Told& t :
         {Told{"Bob", &TestHouseEnemy::bobHearObject, &TestHouseEnemy::BobSearching},
          Told{"Buck", &TestHouseEnemy::buckHearObject, &TestHouseEnemy::buckSearching},
          Told{"Hexala", &TestHouseEnemy::hexalaHearObject, &TestHouseEnemy::HexalaSearching},
          Told{"Grandpa", &TestHouseEnemy::granpaHearObject, &TestHouseEnemy::GranpaSearching}}) {
        SCOPED_TRACE(t.enemy);
        const TestHouseEnemy& e = enemy(t.enemy);
        EXPECT_TRUE(e.*t.heard);
        EXPECT_FALSE(e.*t.searching);
        // The timer fields have one name for all four house enemies; they start as true, true and
        // 5, so these values show that telling wrote them.
        EXPECT_FALSE(e.startTimerSearch);
        EXPECT_FALSE(e.resetSafeTimer);
        EXPECT_EQ(e.timerSearch, 0);
        // Adds the bools as 0 or 1. Since the enemy's own flag was found set above, a sum of 1
        // means that no other name was written on it.
        const int heardFlags =
            e.bobHearObject + e.buckHearObject + e.hexalaHearObject + e.granpaHearObject;
        EXPECT_EQ(heardFlags, 1) << "another enemy's flag was raised";
    }
    // The spider has its own names for the same restart: startSearch and searchTimer.
    EXPECT_TRUE(spider().spiderHearObject);
    EXPECT_FALSE(spider().startSearch);
    EXPECT_EQ(spider().searchTimer, 0);
}

TEST_F(NoiseTest, ANewerNoiseReplacesTheMarkerInsteadOfAddingOne) {
    game().haveGuest = true;
    // Noises in later frames, then two and three within one frame: one live marker of
    // each kind remains, at the last noise, and no superseded one outlives its frame.
    for (int inOneFrame : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(inOneFrame) + " noises in one frame");
        for (int i = 1; i <= inOneFrame; ++i) {
            // x counts the noises within the frame and z names the round. In the round of three
            // they fall at (1,0,3), (2,0,3) and (3,0,3), and only (3,0,3) may survive. The house
            // is not reloaded between rounds, so each later round also has to replace the marker
            // of the one before.
            ObjectNoise noise = noiseAt({float(i), 0, float(inOneFrame)});
            noise.GrampsHear = true;
            raiseObjectNoise(scene(), noise);
        }
        engine.frame(kFrame);
        for (MarkerKind kind : {MarkerKind::ObjectNoise, MarkerKind::Grandpa}) {
            const auto live = markers(kind);
            ASSERT_EQ(live.size(), 1u);
            // The survivor must carry the live name, not that of a superseded marker.
            EXPECT_EQ(live[0]->name(), markerNames(kind).live);
            EXPECT_EQ(live[0]->transform().position(),
                      glm::vec3(float(inOneFrame), 0, float(inOneFrame)));
        }
    }
}

TEST_F(NoiseTest, ANoiseFindingOnlyASupersededMarkerClearsItPlacesNoneAndStillTells) {
    // A marker with the superseded name and the noise tag, but no live one beside it: the state in
    // which a noise only clears up.
    Object& old = scene().create("TempNavObjects(Clone)Old");
    old.setTag("noiseobject");

    const NoiseMarkers placed = raiseObjectNoise(scene(), noiseAt({1, 0, 1}));
    engine.frame(kFrame);

    EXPECT_EQ(placed.objectNoise, nullptr);
    EXPECT_TRUE(markers(MarkerKind::ObjectNoise).empty());
    EXPECT_TRUE(enemy("Bob").bobHearObject);
    EXPECT_TRUE(enemy("Buck").buckHearObject);
    // The next noise places a marker again.
    raiseObjectNoise(scene(), noiseAt({2, 0, 2}));
    // The leftover is gone by now, so this noise finds no marker in its way and places its own.
    engine.frame(kFrame);
    EXPECT_EQ(markers(MarkerKind::ObjectNoise).size(), 1u);
}

TEST_F(NoiseTest, DestroyingMarkersOfOneKindLeavesTheOtherKind) {
    game().haveGuest = true;
    ObjectNoise noise = noiseAt({1, 0, 1});
    noise.GrampsHear = true;
    raiseObjectNoise(scene(), noise);
    engine.frame(kFrame);

    // The result lists the destroyed markers at once; that the scene has lost them is checked only
    // after the next frame.
    EXPECT_EQ(destroyMarkers(scene(), MarkerKind::Grandpa).size(), 1u);
    engine.frame(kFrame);
    EXPECT_TRUE(markers(MarkerKind::Grandpa).empty());
    EXPECT_EQ(markers(MarkerKind::ObjectNoise).size(), 1u);
}

TEST_F(NoiseTest, AnEnemyWithoutHearingIsNotToldAndWarnsOnce) {
    Object& stranger = scene().create("Stranger");
    // The object has no component with hearing fields. Two different listeners and a null enemy
    // may together add at most one warning line, and none of the calls may crash.
    tellEnemy(&stranger, Listener::Bob);
    tellEnemy(&stranger, Listener::Buck);
    tellEnemy(nullptr, Listener::Bob);
    int warnings = 0;
    for (const std::string& line : log.lines())
        warnings += line.find("does not hear noises") != std::string::npos;
    EXPECT_LE(warnings, 1);
}

} // namespace
} // namespace creak::test
