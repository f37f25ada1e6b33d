#pragma once

#include "platform/core/Settings.h"

#include <string_view>

namespace creak {

// Every key the game keeps in the stored settings, with its type and what it reads
// as while it was never written. The game only reads and writes these: it never
// deletes a key or asks whether one exists, so an absent key reads as its default.
template <class T> struct StoredKey {
    std::string_view name;
    T absent{};
    // For a boolean key: the one stored value that means "on"; 0 takes any value
    // but 0 as on.
    int onValue = 0;
};

using IntKey = StoredKey<int>;
using BoolKey = StoredKey<bool>;
using FloatKey = StoredKey<float>;

inline int read(const Settings& s, const IntKey& k) {
    return s.getInt(k.name);
}
inline bool read(const Settings& s, const BoolKey& k) {
    const int v = s.getInt(k.name);
    return k.onValue == 0 ? v != 0 : v == k.onValue;
}
inline float read(const Settings& s, const FloatKey& k) {
    return s.getFloat(k.name);
}
inline void write(Settings& s, const IntKey& k, int v) {
    s.setInt(k.name, v);
}
inline void write(Settings& s, const BoolKey& k, bool on) {
    s.setInt(k.name, on ? (k.onValue == 0 ? 1 : k.onValue) : 0);
}
inline void write(Settings& s, const FloatKey& k, float v) {
    s.setFloat(k.name, v);
}

namespace keys {
inline constexpr IntKey DiffData{"DiffData", 0};       // difficulty code, see `difficulty`
inline constexpr IntKey DiffDataOLD{"DiffDataOLD", 0}; // the code to return to from Impossible
inline constexpr BoolKey haveGuests{"haveGuests", false};
inline constexpr BoolKey spiderMomOnOff{"spiderMomOnOff", false};
inline constexpr IntKey ghostellaOnOff{"ghostellaOnOff", 0}; // the ghost girl walks only at 1
inline constexpr BoolKey grampsShotgun{"grampsShotgun", false};
inline constexpr BoolKey weaponRoomOnOff{"weaponRoomOnOff", false};
inline constexpr BoolKey extendedArea{"extendedArea", false};
inline constexpr BoolKey NightMareOnOff{"NightMareOnOff", false};
inline constexpr BoolKey Mirror{"Mirror", false};
inline constexpr BoolKey CCTV{"CCTV", false};
inline constexpr BoolKey CCTVSpotlight{"CCTVSpotlight", false};
inline constexpr BoolKey MoonlightOnOff{"MoonlightOnOff", false};
inline constexpr BoolKey RealtimeLightOnOff{"RealtimeLightOnOff", false}; // cleared by each game
inline constexpr IntKey introOnOff{"introOnOff", 0}; // 0 plays the ladder intro
inline constexpr BoolKey SmoothCrouch{"SmoothCrouch", false};
inline constexpr BoolKey RoofAccess{"RoofAccess", false};
inline constexpr BoolKey outlineOnOff{"outlineOnOff", false};
inline constexpr BoolKey optimizedSetting{"optimizedSetting", false};
inline constexpr BoolKey mobileTexture{"mobileTexture", false};
inline constexpr IntKey ViewDistanceFog{"ViewDistanceFog", 0}; // 0 keeps the distance fog on
inline constexpr BoolKey fogOnOff{"fogOnOff", false, 1};       // darker mode, on only at 1
inline constexpr IntKey graphSettings{"graphSettings", 0};     // 0 Low, 1 Medium, 2 High
inline constexpr BoolKey EffectsOnOff{"EffectsOnOff", false};
inline constexpr IntKey musikOnOff{"musikOnOff", 0};      // inverted: 0 plays the music
inline constexpr FloatKey GameVolume{"GameVolume", 0.0f}; // decibels, -40..0
inline constexpr FloatKey MouseSens{"MouseSens", 0.0f};   // 0 stands for 150
inline constexpr IntKey randomNR{"randomNR", 0};          // the item set of the next game
inline constexpr FloatKey skyboxNew{"skyboxNew", 0.0f};   // 6283 turns the masked sky on
} // namespace keys

// What some keys' values mean where they are read.
inline constexpr float kGameVolumeMin = -40.0f;
inline constexpr float kGameVolumeMax = 0.0f;
inline constexpr float kMouseSensForZero = 150.0f;
inline constexpr float kMaskedSkyValue = 6283.0f;
inline constexpr int kItemSetCount = 6;

// The difficulty codes stored under "DiffData".
namespace difficulty {
inline constexpr int Normal = 0;
inline constexpr int Easy = 1;
inline constexpr int Hard = 2;
inline constexpr int Extreme = 3;
inline constexpr int Practice = 4;
inline constexpr int Impossible = 5;
} // namespace difficulty

} // namespace creak
