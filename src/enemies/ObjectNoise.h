#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace creak {

class Object;
class Scene;

// Enemies do not listen to sounds: a noise is an empty marker object placed where it
// happened, plus a heard-object flag raised on each enemy meant to hear it. The
// producers (falling objects, gunshots, traps, the cellar bell) place markers and tell
// enemies through the functions here, so both are written once.
enum class MarkerKind {
    ObjectNoise, // followed by Bob, Buck and Hexala
    Grandpa,     // followed by Grandpa and the spider
};

struct MarkerNames {
    std::string_view templateName;
    std::string_view live;       // the one current marker of the kind
    std::string_view superseded; // a replaced marker for the rest of its last frame
    std::string_view tag;
};
const MarkerNames& markerNames(MarkerKind kind);

// The enemies that hear noises, and the fields of their components that telling sets.
enum class Listener { Bob, Buck, Hexala, Grandpa, Spider };

struct HearingFields {
    std::string_view heard;       // raised: the enemy walks to the marker
    std::string_view searchStart; // cleared
    std::string_view searching;   // cleared; empty for the spider
    std::string_view safeReset;   // cleared; empty for the spider
    std::string_view searchTime;  // zeroed
};
const HearingFields& hearingFields(Listener listener);

// Replaces the live marker of a kind by a copy of `markerTemplate` at the pose: the
// live one is superseded and destroyed. When only a superseded marker is left (a second
// noise in one frame) it is destroyed and nothing is placed. Returns the new marker.
Object* placeMarker(Scene& scene, MarkerKind kind, const Object* markerTemplate,
                    const glm::vec3& position, const glm::quat& rotation);

// Destroys every marker of a kind (found by its tag) and returns them.
std::vector<Object*> destroyMarkers(Scene& scene, MarkerKind kind);

// Raises the heard-object flag of the enemy component on `enemy` and restarts its
// search. An object without that component is not told (one warning).
void tellEnemy(Object* enemy, Listener listener);

// One object noise as a producer raises it: where, its marker templates, who may hear.
struct ObjectNoise {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    const Object* spawnObject = nullptr;        // the object-noise marker template
    const Object* spawnObjectGrandpa = nullptr; // the Grandpa marker template
    Object* gameController = nullptr;           // its StartNewDay and EnemyHearObjectCheck
    Object* Bob = nullptr;
    Object* Buck = nullptr;
    Object* hexala = nullptr;
    Object* granpa = nullptr;
    bool BobBuckHexalaIgnore = false; // Bob, Buck and Hexala are not told
    bool GrampsHear = false;          // Grandpa and the spider are told
    bool spiderMayHear = true;        // a dropped object never tells the spider

    // The game controller and the enemies it knows.
    static ObjectNoise from(Object* gameController);
};

// The markers a noise spawned (empty where it placed none).
struct NoiseMarkers {
    Object* objectNoise = nullptr;
    Object* grandpa = nullptr;
};

// Places the markers and tells the enemies, in the game's order: Bob and Buck with the
// object-noise marker unless ignored, then with guests Hexala and, when Grandpa hears,
// the Grandpa marker and Grandpa, then with the spider option the spider.
NoiseMarkers raiseObjectNoise(Scene& scene, const ObjectNoise& noise);

} // namespace creak
