/*
 * Checks how typed settings keys are read and written: the defaults of an empty store, the stored
 * integers that count as on, and the raw values that a write leaves behind. Each test, and each
 * case in a table, starts from a fresh Settings, so no value carries over and the order of the
 * tests does not matter.
 */
#include "game_flow/StoredKeys.h"

#include <gtest/gtest.h>

namespace creak {
namespace {

TEST(StoredKeys, AnEmptyStoreReadsEveryDefault) {
    Settings s;
    EXPECT_EQ(read(s, keys::DiffData), difficulty::Normal);
    EXPECT_FALSE(read(s, keys::haveGuests));
    EXPECT_FALSE(read(s, keys::fogOnOff));
    EXPECT_EQ(read(s, keys::introOnOff), 0);
    EXPECT_EQ(read(s, keys::ViewDistanceFog), 0);
    EXPECT_EQ(read(s, keys::randomNR), 0);
    EXPECT_EQ(read(s, keys::GameVolume), keys::GameVolume.absent);
    EXPECT_EQ(read(s, keys::MouseSens), keys::MouseSens.absent);
}

// A boolean key is on for any value but 0, except the darker mode, which is on only at 1.
TEST(StoredKeys, BooleanKeysReadTheirOnValue) {
    struct Case {
        BoolKey key;
        int stored;
        bool on;
    };
    for (const Case& c : {Case{keys::haveGuests, 1, true}, Case{keys::haveGuests, 2, true},
                          Case{keys::haveGuests, -1, true}, Case{keys::haveGuests, 0, false},
                          Case{keys::fogOnOff, 1, true}, Case{keys::fogOnOff, 2, false},
                          Case{keys::fogOnOff, 0, false}}) {
        Settings s;
        s.setInt(c.key.name, c.stored);
        EXPECT_EQ(read(s, c.key), c.on) << c.key.name << " stored as " << c.stored;
    }
}

TEST(StoredKeys, WritingAnOptionStoresWhatReadsBackAsIt) {
    Settings s;
    write(s, keys::fogOnOff, true);
    // Checks the raw integer, not just the round trip: this key reads as on at 1 and as off at 2.
    EXPECT_EQ(s.getInt("fogOnOff"), 1);
    write(s, keys::Mirror, true);
    EXPECT_TRUE(read(s, keys::Mirror));
    write(s, keys::Mirror, false);
    EXPECT_EQ(s.getInt("Mirror"), 0);
    // Stored as a float and compared exactly, without a tolerance.
    write(s, keys::skyboxNew, kMaskedSkyValue);
    EXPECT_EQ(s.getFloat("skyboxNew"), 6283.0f);
}

} // namespace
} // namespace creak
