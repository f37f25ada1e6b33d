#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace creak::test {

struct SoakOptions {
    std::uint64_t seed = 1;
    int days = 3;       // the run ends after this many day ends, once the player walks again
    bool guests = true; // Hexala and Grandpa in the house
    // A day without a catch this long sends the player after the enemies for good.
    float eagerAfter = 60;
    // A day without a catch this long ends the run as a fault.
    float dayLimit = 600;
    // The player's health in the first game (a game over comes sooner); later games
    // start as the game starts them.
    float firstGameHealth = 100;
    // Ends the run after this many frames; 0 runs to the day ends.
    long maxFrames = 0;
    // Each change of what the run waits for, with its frame, when set.
    std::ostream* trace = nullptr;
};

// What a run saw. Faults carry the frame they were seen in ("frame N: ...").
struct SoakReport {
    int games = 0;     // games started from the menu
    int days = 0;      // days begun: each game's first and every new day
    int dayEnds = 0;   // catches that ended in a new day or a game over
    int catches = 0;   // catch episodes (a take flag raised, or the player frozen)
    int gameOvers = 0; // game-over scenes that went back to the menu
    int noises = 0;    // noises the player made
    int markers = 0;   // distinct live noise markers of either kind seen
    int maxLiveMarkers = 0;
    long frames = 0;
    // Where the player and the enemies were, sampled along the run: equal for equal runs.
    std::uint64_t digest = 0;
    // Noise markers by tag still there when a new day woke the house.
    std::map<std::string, int> leftOverNight;
    std::map<std::string, int> takenBy; // catches by the first take flag seen
    // Distinct lines logged, the first few of each kind.
    std::set<std::string> errorLines;
    std::set<std::string> warningLines;
    std::set<std::string> otherLines;
    std::vector<std::string> faults;

    std::string summary() const;
};

// Plays the real house headless from the menu for many days with a wandering player and
// checks all along: no two live noise markers of one kind at the end of any frame, every
// catch ends within a bounded time in a new day (the day end done, the player active and
// movable again) or in a game over that goes back to the menu, from where a new game is
// started. Stops at the first fault that leaves the game stuck.
SoakReport runSoak(const SoakOptions& options);

} // namespace creak::test
