/*
 * Plays the start of a game in the fixture house and checks what StartNewDay lays out. A test
 * writes stored settings, calls startGame, which seeds, loads and runs one frame, and then reads
 * objects by name. Settings outlive a scene load: that lets a test play two games in a row, and it
 * is why loops over unrelated cases clear the store first.
 */
#include "game_flow/StartNewDay.h"

#include "GameFlowFixtures.h"
#include "game_flow/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace creak {
namespace {

constexpr float kFrame = 0.02f;

class GameStart : public ::testing::Test {
  protected:
    // Only registers the house. Loading waits for startGame, so a test can store its settings
    // before the game reads them.
    GameStart() { test::registerGameFlowFixtures(engine); }

    // Loads the fixture house and runs its first frame, which lays it out.
    StartNewDay& startGame(std::uint64_t seed = 1) {
        // Seeded before the load and the first frame, so the layout's draws begin from a known
        // state. The returned reference belongs to the loaded scene and must not be used after the
        // next startGame.
        engine.random().setSeed(seed);
        engine.loadScene("GameStart");
        engine.frame(kFrame);
        return *engine.scene()->findComponent<StartNewDay>();
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame. 3.9 s is 195 frames, but the float
        // division may land just below that, and plain truncation would then lose one. Zero
        // seconds runs no frame.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
            engine.frame(kFrame);
    }
    Object& object(const std::string& name) const {
        // Walks the scene's own list because many of the objects asked for are inactive. A
        // misspelt name throws and fails the test instead of handing back null.
        for (const auto& o : engine.scene()->objects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    // Counts the parents too: an active object under an inactive parent is reported as inactive.
    bool active(const std::string& name) const { return object(name).activeInHierarchy(); }
    float x(const std::string& name) const { return object(name).transform().position().x; }
    void store(std::string_view key, int value) { engine.settings().setInt(key, value); }
    int stored(std::string_view key) { return engine.settings().getInt(key); }
    // The item set that is laid out, 0 when none; fails when more than one is.
    int activeItemSet() const {
        // Goes through all the sets rather than stopping at the first, so a second active one is
        // noticed; the last one found is then returned.
        int found = 0;
        for (int set = 1; set <= kItemSetCount; ++set)
            if (active("objectsPlace" + std::to_string(set))) {
                EXPECT_EQ(found, 0) << "two item sets are laid out";
                found = set;
            }
        return found;
    }

    Engine engine;
    LogCapture log;
};

// The drawer placements that belong to each item set.
const std::map<int, int> kDrawerPlaces{{1, 3}, {2, 3}, {3, 2}, {4, 4}, {5, 3}, {6, 2}};

TEST_F(GameStart, AnEmptyStoreDrawsASetThatTheNextGameRepeatsBeforeMovingOn) {
    const StartNewDay& first = startGame(3);
    // With nothing stored the set is drawn, from 1 to 5; set 6 is reached only through the stored
    // number. The drawn number is stored as it is, not yet advanced.
    const int set = activeItemSet();
    ASSERT_GE(set, 1);
    ASSERT_LE(set, 5);
    EXPECT_EQ(first.RandomPlaceObjects, static_cast<float>(set));
    EXPECT_EQ(stored("randomNR"), set);
    for (int d = 1; d <= kDrawerPlaces.at(set); ++d)
        EXPECT_TRUE(active("objDrawerPlace" + std::to_string(set) + "_" + std::to_string(d)));

    // Another seed, so the repeated set can only come from the store. If the first game laid out
    // 3, this one lays out 3 again and leaves 4 behind.
    startGame(4);
    EXPECT_EQ(activeItemSet(), set);
    EXPECT_EQ(stored("randomNR"), set + 1);
}

TEST_F(GameStart, TheStoredNumberPicksTheSetAndTheNextOneInTheCycle) {
    struct Case {
        int stored, laidOut, storedAfter;
    };
    // Inside 1 to 6 the stored number picks the set and then moves on, with 6 wrapping round to 1.
    // 7 and -1 match no set: nothing is laid out and the number stays as it was. The store needs
    // no clearing here, since each case overwrites the one key it depends on.
    for (const Case& c : {Case{1, 1, 2}, Case{4, 4, 5}, Case{5, 5, 6}, Case{6, 6, 1}, Case{7, 0, 7},
                          Case{-1, 0, -1}}) {
        store("randomNR", c.stored);
        startGame();
        EXPECT_EQ(activeItemSet(), c.laidOut) << "randomNR " << c.stored;
        EXPECT_EQ(stored("randomNR"), c.storedAfter) << "randomNR " << c.stored;
        // Checks the placements of all six sets, so drawers left on from a wrong set fail as well
        // as missing ones.
        for (const auto& [set, places] : kDrawerPlaces)
            for (int d = 1; d <= places; ++d)
                EXPECT_EQ(active("objDrawerPlace" + std::to_string(set) + "_" + std::to_string(d)),
                          set == c.laidOut)
                    << "randomNR " << c.stored << ", set " << set << " place " << d;
    }
}

TEST_F(GameStart, TheDifficultySwitchesOnItsTrapsDetectorsAndExtras) {
    // lasers and detectors are counts: the first that many in the list are on and the rest off.
    // The bools name the objects that must be active.
    struct Case {
        int code;
        int lasers, detectors;
        bool dynamite1and3, dynamite2and4, knarr, knarrExtreme, impossibleOnly, mask, enemies;
    };
    // The last two rows are codes without a difficulty of their own. 6 turns on all ten lasers but
    // no detectors, and -1 turns on neither; both still get knarrPoint, the mask and the enemies.
    const Case cases[] = {
        {difficulty::Normal, 3, 0, true, false, true, false, false, true, true},
        {difficulty::Easy, 1, 0, true, true, false, false, false, true, true},
        {difficulty::Hard, 5, 1, false, false, true, false, false, true, true},
        {difficulty::Extreme, 9, 3, false, false, true, true, false, true, true},
        {difficulty::Practice, 3, 0, false, false, true, false, false, true, false},
        {difficulty::Impossible, 10, 4, false, false, true, true, true, false, true},
        {6, 10, 0, false, false, true, false, false, true, true},
        {-1, 0, 0, false, false, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("DiffData " + std::to_string(c.code));
        engine.settings().clear();
        store("DiffData", c.code);
        // Guests are stored as present so that hexala, granpa, the mask and the car are not
        // missing for want of guests, and a difference between rows comes from the difficulty.
        store("haveGuests", 1);
        const StartNewDay& game = startGame();
        EXPECT_EQ(game.diff, c.code);
        EXPECT_EQ(game.diffPractice, c.code == difficulty::Practice);
        // In the Hard row, with 5 lasers, traps 1 to 5 must be on and 6 to 10 off.
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(active("LaserTrap" + std::to_string(i)), i <= c.lasers) << "laser " << i;
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(active("MotionDetector" + std::to_string(i)), i <= c.detectors)
                << "detector " << i;
        EXPECT_EQ(active("extraDynamite1"), c.dynamite1and3);
        EXPECT_EQ(active("extraDynamite3"), c.dynamite1and3);
        EXPECT_EQ(active("extraDynamite2"), c.dynamite2and4);
        EXPECT_EQ(active("extraDynamite4"), c.dynamite2and4);
        EXPECT_EQ(active("knarrPoint"), c.knarr);
        EXPECT_EQ(active("knarrPointExtreme"), c.knarrExtreme);
        EXPECT_EQ(active("AllaSpringTrap"), c.impossibleOnly);
        EXPECT_EQ(active("entranceDoorLight"), c.impossibleOnly);
        EXPECT_EQ(active("ghostellaMask"), c.mask);
        for (const char* enemy : {"Bob", "Buck", "hexala", "granpa"})
            EXPECT_EQ(active(enemy), c.enemies) << enemy;
        // The sleeping figure is the counterpart of the active enemies: on in practice, where the
        // four are away, and off in the other rows.
        EXPECT_EQ(active("sleepingGranpa"), !c.enemies);
        EXPECT_TRUE(active("carGuest"));
    }
}

TEST_F(GameStart, WithoutGuestsTheirCarTheyAndTheMaskStayAway) {
    // haveGuests is never stored here, so this also covers the default of an empty store.
    startGame();
    for (const char* name : {"carGuest", "hexala", "granpa", "ghostellaMask", "sleepingGranpa"})
        EXPECT_FALSE(active(name)) << name;
    EXPECT_TRUE(active("Bob"));
    EXPECT_TRUE(active("Buck"));
}

// Every spot of every placement turns up over enough games, both ends of each draw
// included, and nothing else ever does.
TEST_F(GameStart, EverySpotCanBeDrawn) {
    // Collects the distinct values seen under each label; comparing whole sets catches a missing
    // value and an unexpected one alike.
    std::map<std::string, std::set<float>> seen;
    const auto note = [&](const std::string& what, float value) { seen[what].insert(value); };
    // The seeds are fixed, so the same 200 games are played on each run and the result does not
    // vary by chance.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        // Without this the stored randomNR would step through the sets, 6 included, instead of
        // having one drawn for each game.
        engine.settings().clear();
        store("haveGuests", 1);
        const StartNewDay& game = startGame(seed);
        note("item set", static_cast<float>(activeItemSet()));
        note("safeCode", x("safeCode"));
        note("DotCode", x("DotCode"));
        note("ghostellaMask", x("ghostellaMask"));
        note("Bob", x("Bob"));
        note("Buck", x("Buck"));
        note("hexala", x("hexala"));
        note("granpa", x("granpa"));
        // Ammunition spots are switched on, not moved to, so the number of the active one is noted
        // rather than a position.
        for (int i = 1; i <= 3; ++i)
            if (active("ammoPlace" + std::to_string(i))) note("ammo", static_cast<float>(i));
        note("safe draw", game.RandomPlaceSafeCode);
        note("dot draw", game.RandomPlaceDotCode);
        note("mask draw", game.RandomPlaceGhostellaMask);
        note("ammo draw", game.RandomPlaceAmmo);
        note("Bob draw", game.RandomStartBob);
        note("granpa draw", game.RandomStartgranpa);
        // 14 is the fourth safe-code spot, the only one built with a turn. The angle is compared
        // with a tolerance, as it may pass through a rotation and back.
        if (x("safeCode") == 14) {
            EXPECT_NEAR(object("safeCode").transform().eulerAngles().y, 90, 0.01f);
        }
    }
    using S = std::set<float>;
    EXPECT_EQ(seen["item set"], (S{1, 2, 3, 4, 5}));
    EXPECT_EQ(seen["safeCode"], (S{11, 12, 13, 14}));
    EXPECT_EQ(seen["DotCode"], (S{21, 22, 23, 24}));
    EXPECT_EQ(seen["ghostellaMask"], (S{31, 32, 33, 34}));
    // Each enemy has four start spots in the house but uses only two: the first and second for Bob
    // and granpa, the second and fourth for Buck and hexala.
    EXPECT_EQ(seen["Bob"], (S{101, 102}));
    EXPECT_EQ(seen["Buck"], (S{202, 204}));
    EXPECT_EQ(seen["hexala"], (S{302, 304}));
    EXPECT_EQ(seen["granpa"], (S{401, 402}));
    EXPECT_EQ(seen["ammo"], (S{1, 2, 3}));
    // The draws have more values than there are spots: eight for four clue spots, six for three
    // ammunition spots, four for an enemy's two. Checking the raw numbers as well catches a draw
    // that loses an end value while all its spots still turn up.
    for (const char* draw : {"safe draw", "dot draw", "mask draw"})
        EXPECT_EQ(seen[draw], (S{1, 2, 3, 4, 5, 6, 7, 8})) << draw;
    EXPECT_EQ(seen["ammo draw"], (S{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(seen["Bob draw"], (S{0, 1, 2, 3}));
    EXPECT_EQ(seen["granpa draw"], (S{0, 1, 2, 3}));
}

TEST_F(GameStart, OneSeedLaysOutOneHouse) {
    // Clears the store before each game; otherwise the second would read the randomNR left by the
    // first and could differ despite the equal seed.
    const auto layout = [&](std::uint64_t seed) {
        engine.settings().clear();
        store("haveGuests", 1);
        const StartNewDay& g = startGame(seed);
        return std::vector<float>{
            g.RandomPlaceObjects,       g.RandomPlaceSafeCode, g.RandomPlaceDotCode,
            g.RandomPlaceGhostellaMask, g.RandomPlaceAmmo,     g.RandomStartBob,
            g.RandomStartBuck,          g.RandomStarthexala,   g.RandomStartgranpa};
    };
    EXPECT_EQ(layout(11), layout(11));
}

// The black screens clear over 2 s from the moment the fade starts, at once without the
// intro and after the 3.9 s ladder climb with it.
TEST_F(GameStart, TheBlackScreensFadeOutOverTwoSeconds) {
    // A stored 0 is the case with the intro, 1 the one without.
    for (const int intro : {1, 0}) {
        SCOPED_TRACE("introOnOff " + std::to_string(intro));
        engine.settings().clear();
        store("introOnOff", intro);
        // Drops the lines of the pass before, so the check for the ladder sound sees this game
        // only.
        log.clear();
        startGame();
        const float fadeStart = intro == 0 ? 3.9f : 0.0f;
        run(fadeStart);
        auto* start = object("blackScreenStartTexture").get<Image>();
        auto* day = object("blackScreenTexture").get<Image>();
        // A frame of 0.02 s is a hundredth of the 2 s fade, so the tolerance allows about two
        // frames either way, including the one startGame has already run.
        EXPECT_NEAR(start->fadeAlpha(), 1, 0.02f);
        run(1);
        EXPECT_NEAR(start->fadeAlpha(), 0.5f, 0.02f);
        EXPECT_NEAR(day->fadeAlpha(), 0.5f, 0.02f);
        // Two frames more than the second that is left, so the fade is over and the alpha can be
        // compared with exactly 0.
        run(1.04f);
        EXPECT_EQ(start->fadeAlpha(), 0);
        EXPECT_EQ(day->fadeAlpha(), 0);
        // The ladder sound is asked for only with the intro (the fixture has no sound bank).
        EXPECT_EQ(log.contains("startClimbLadder"), intro == 0);
    }
}

TEST_F(GameStart, GraphicsAreConvertedForTheChosenMode) {
    struct Case {
        bool fog, optimized;
        const char* plankShader;
        const char* plainShader; // the listed graphics without a rule of their own
    };
    // The plank is the exception among the listed graphics: it gets the self-lit shader only when
    // fog and the optimised setting are both off. The optimised setting leaves everything listed
    // vertex-lit.
    for (const Case& c :
         {Case{false, false, "Self-Illumin/Diffuse", "Diffuse"},
          Case{true, false, "Diffuse", "Diffuse"}, Case{false, true, "VertexLit", "VertexLit"}}) {
        SCOPED_TRACE(std::string("fog ") + (c.fog ? "on" : "off") + ", optimised " +
                     (c.optimized ? "on" : "off"));
        engine.settings().clear();
        store("fogOnOff", c.fog);
        store("optimizedSetting", c.optimized);
        startGame();
        const auto renderer = [&](const char* name) { return object(name).get<MeshRenderer>(); };
        EXPECT_EQ(renderer("brokenPlanka_3")->material().shaderName(), c.plankShader);
        for (const char* name : {"Shelf", "Bob_Head", "PlattaOverHole"})
            EXPECT_EQ(renderer(name)->material().shaderName(), c.plainShader) << name;
        // The second slot, to show that conversion does not stop at a renderer's first material.
        EXPECT_EQ(renderer("UD1_PushObjectsBox")->materials[1]->shaderName(), c.plainShader);
        EXPECT_EQ(renderer("Bob_Head")->material().color, Color::white());
        EXPECT_EQ(renderer("Buck_Head_2")->material().color, Color::white());
        const Color grey = renderer("PlattaOverHole")->material().color;
        EXPECT_NEAR(grey.r, 0.5882353f, 1e-6f);
        EXPECT_EQ(grey.a, 1);
        // The fixture builds its graphics with shadows off, so the conversion must have turned
        // this on.
        EXPECT_TRUE(renderer("Shelf")->castShadows);
        // The wall shares the converted graphics' material and is not in the list.
        EXPECT_EQ(renderer("Wall")->material().shaderName(), "VertexLit");
        // Still as built. Converting the shared material in place, rather than giving the listed
        // graphics their own, would have changed the wall too.
        EXPECT_FALSE(renderer("Wall")->castShadows);
    }
}

TEST_F(GameStart, TheWeaponRoomAndTheExtendedCaveSwapTheirMeshes) {
    struct Case {
        bool weaponRoom, extendedArea, optimized;
        bool kitchenSwapped, caveSwapped;
    };
    // The weapon room swaps the kitchen and the extended area the cave. The third case asks for
    // the extended area with the optimised setting on, which keeps the old cave.
    for (const Case& c :
         {Case{true, false, false, true, false}, Case{false, true, false, false, true},
          Case{false, true, true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.weaponRoom) + std::to_string(c.extendedArea) +
                     std::to_string(c.optimized));
        engine.settings().clear();
        store("weaponRoomOnOff", c.weaponRoom);
        store("extendedArea", c.extendedArea);
        store("optimizedSetting", c.optimized);
        const StartNewDay& game = startGame();
        EXPECT_EQ(game.newArea, c.caveSwapped);
        // Checks one target for both outcomes: when swapped it must have the variant's mesh,
        // collider shape and extra object, and otherwise none of them.
        const auto check = [&](const char* target, const char* variant, const char* extra,
                               bool swapped) {
            const auto& mesh = object(target).get<MeshFilter>()->mesh;
            const auto& variantMesh = object(variant).get<MeshFilter>()->mesh;
            // Compares the pointers: the target must share the variant's mesh, not hold an equal
            // copy.
            EXPECT_EQ(mesh == variantMesh, swapped) << target;
            const auto* collider = object(target).get<MeshCollider>();
            // Vertices are compared by value. The unswapped case can tell the two apart because
            // the fixture gives target and variant different shapes.
            EXPECT_EQ(collider->vertices() == variantMesh->positions, swapped) << target;
            if (swapped) {
                // The fixture's collider starts with a single triangle, so the count matches only
                // if the triangles were replaced along with the vertices.
                EXPECT_EQ(collider->triangles().size(), variantMesh->indices.size()) << target;
            }
            EXPECT_EQ(active(extra), swapped) << extra;
        };
        check("kitchenFurniture", "kitchenFurnitureWR", "wr", c.kitchenSwapped);
        check("grotta", "grottaNew", "newAreaObj", c.caveSwapped);
    }
}

} // namespace
} // namespace creak
