/*
 * Holds the constant tables that make the shared behaviour act as one particular enemy, and picks
 * the table for a given kind. HouseEnemyAI reaches them through profile(), for example when the
 * door handling asks for the idle clip. The tables are filled by position, so their values must
 * stay in the order of the members of HouseEnemyProfile; swapping two neighbours of the same type
 * would still compile.
 */
#include "enemies/HouseEnemyAI.h"

namespace creak {

namespace {

// Bob and Buck walk their clip at a sixth of their speed.
constexpr float kBobBuckClipPerFollow = 1.0f / 6;

// Derives the clip speed from the chase speed so the two cannot drift apart: a chase at 12 gives a
// clip speed of 2, and one at 3.8 gives about 0.63.
constexpr HouseEnemyProfile::Difficulty bobBuckRow(float follow, float damage, bool keep = false) {
    return {follow, follow * kBobBuckClipPerFollow, damage, keep};
}

// Row 4 is the one with keepDamage set, so its damage of 0 is not meant to replace the scene's
// value. Leaving a row out would still compile and give a last row of zeros, so keep all six.
constexpr std::array<HouseEnemyProfile::Difficulty, 6> kBobBuckDifficulty{
    bobBuckRow(3.8f, -20), bobBuckRow(2.5f, -10),     bobBuckRow(5, -35),
    bobBuckRow(8.5f, -50), bobBuckRow(3.8f, 0, true), bobBuckRow(12, -100)};

// With 16 waypoints the wander draw runs from 1 to 32, two draws to each: 7 and 8 both pick
// waypoint 4, 31 and 32 pick 16.
constexpr HouseEnemyProfile kBob{{"idle", "Walk", "Look", "Attack1"},
                                 16,
                                 4,
                                 0,
                                 true,
                                 MarkerKind::ObjectNoise,
                                 "bobTakePlayer",
                                 "bobGetPlayer",
                                 "huntByBob",
                                 "bobDoneSearching",
                                 "bobHearObject",
                                 kBobBuckDifficulty,
                                 false,
                                 false,
                                 kBobBuckClipPerFollow};

// Shares its difficulty rows with Bob, so a change to kBobBuckDifficulty alters both. The special
// stop is 0.2 here and 0 in the other three profiles.
constexpr HouseEnemyProfile kBuck{{"idle", "Walk", "Look", "Attack1"},
                                  16,
                                  3,
                                  0.2f,
                                  true,
                                  MarkerKind::ObjectNoise,
                                  "buckTakePlayer",
                                  "buckGetPlayer",
                                  "huntByBuck",
                                  "buckDoneSearching",
                                  "buckHearObject",
                                  kBobBuckDifficulty,
                                  false,
                                  false,
                                  kBobBuckClipPerFollow};

// Clip speeds are written out because they follow no fixed share of the chase speed: 2 / 4.3 is
// about 0.47, 1.5 / 3 is 0.5. The final 0 selects them.
constexpr HouseEnemyProfile kHexala{{"idle", "Walk", "Look", "Hit"},
                                    16,
                                    4,
                                    0,
                                    false,
                                    MarkerKind::ObjectNoise,
                                    "hexalaTakePlayer",
                                    "hexalaGetPlayer",
                                    "huntByHexala",
                                    "hexalaDoneSearching",
                                    "hexalaHearObject",
                                    {{{4.3f, 2, -20, false},
                                      {3, 1.5f, -10, false},
                                      {5, 2.7f, -35, false},
                                      {7, 3.3f, -50, false},
                                      {4.3f, 2, 0, true},
                                      {11.8f, 5.5f, -100, false}}},
                                    true,
                                    true,
                                    0};

// Clip names differ from the others even in case ("walk", not "Walk"). Ten waypoints make the draw
// run from 1 to 20.
constexpr HouseEnemyProfile kGrandpa{{"idle", "walk", "search", "attack"},
                                     10,
                                     7,
                                     0,
                                     false,
                                     MarkerKind::Grandpa,
                                     "granpaTakePlayer",
                                     "granpaGetPlayer",
                                     "huntByGranpa",
                                     "",
                                     "granpaHearObject",
                                     {{{4.3f, 2, -20, false},
                                       {3, 1.4f, -10, false},
                                       {5, 2.32f, -35, false},
                                       {7, 3.25f, -50, false},
                                       {4.3f, 2, 0, true},
                                       {11.8f, 5.5f, -100, false}}},
                                     true,
                                     false,
                                     0};

} // namespace

const HouseEnemyProfile& houseEnemyProfile(HouseEnemyKind kind) {
    // Without a default label, compilers can warn when a new kind has no case. Grandpa, and a
    // value outside the enum, reach the last return. The tables have static storage, so the
    // returned reference stays valid.
    switch (kind) {
    case HouseEnemyKind::Bob:
        return kBob;
    case HouseEnemyKind::Buck:
        return kBuck;
    case HouseEnemyKind::Hexala:
        return kHexala;
    case HouseEnemyKind::Grandpa:
        break;
    }
    return kGrandpa;
}

} // namespace creak
