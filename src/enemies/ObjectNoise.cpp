/*
 * Turns a noise into marker objects and flags on enemies. raiseObjectNoise decides from the
 * noise's options and the state of StartNewDay who may hear it, placeMarker puts down the marker,
 * and tellEnemy writes the fields of each listener. Two tables supply the names, so the functions
 * work alike for each kind of marker and enemy without knowing the enemy classes.
 */
#include "enemies/ObjectNoise.h"

#include "enemies/EnemyHearObjectCheck.h"
#include "game_flow/StartNewDay.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/reflect/PeerFields.h"
#include "platform/reflect/Registry.h"

#include <array>
#include <string>

namespace creak {

namespace {

// Indexed by the value of MarkerKind, so the rows must keep the enum's order. The second name has
// to be the one a spawned copy carries, since placeMarker finds the live marker by it and does not
// name the copy itself.
constexpr std::array<MarkerNames, 2> kMarkers{{
    {"TempNavObjects", "TempNavObjects(Clone)", "TempNavObjects(Clone)Old", "noiseobject"},
    {"TempNavObjectsGranpa", "TempNavObjectsGranpa(Clone)", "TempNavObjectsGranpa(Clone)Old",
     "noiseobjectgranpa"},
}};

// Indexed by the value of Listener, in the enum's order. An empty name marks a field the enemy
// does not have, and setField skips it.
constexpr std::array<HearingFields, 5> kHearing{{
    {"bobHearObject", "startTimerSearch", "BobSearching", "resetSafeTimer", "timerSearch"},
    {"buckHearObject", "startTimerSearch", "buckSearching", "resetSafeTimer", "timerSearch"},
    {"hexalaHearObject", "startTimerSearch", "HexalaSearching", "resetSafeTimer", "timerSearch"},
    {"granpaHearObject", "startTimerSearch", "GranpaSearching", "resetSafeTimer", "timerSearch"},
    {"spiderHearObject", "startSearch", "", "", "searchTimer"},
}};

void setField(Component& c, std::string_view name, const Value& value) {
    if (name.empty()) return;
    if (const FieldInfo* f = reflect::findField(reflect::typeOf(c), name)) f->set(c, value);
}

// Checks for the hearing field in advance, so a spider without it is passed over quietly instead
// of using up the warning in tellEnemy.
bool spiderPresent(const StartNewDay& game) {
    const Object* spider = game.spiderMom.get();
    return spider && spider->activeInHierarchy() &&
           peer::withField(spider, hearingFields(Listener::Spider).heard);
}

} // namespace

const MarkerNames& markerNames(MarkerKind kind) {
    return kMarkers[static_cast<std::size_t>(kind)];
}

const HearingFields& hearingFields(Listener listener) {
    return kHearing[static_cast<std::size_t>(listener)];
}

Object* placeMarker(Scene& scene, MarkerKind kind, const Object* markerTemplate,
                    const glm::vec3& position, const glm::quat& rotation) {
    const MarkerNames& names = markerNames(kind);
    auto spawn = [&]() -> Object* {
        return markerTemplate ? &scene.instantiate(*markerTemplate, position, rotation) : nullptr;
    };
    if (Object* live = scene.find(names.live)) {
        // The replaced marker is the one destroyed, even when an earlier superseded
        // marker of this frame still carries the same name.
        live->setName(std::string(names.superseded));
        // Without a template this is null, yet the live marker is still destroyed, which leaves
        // the scene with no new marker of the kind.
        Object* placed = spawn();
        scene.destroy(*live);
        return placed;
    }
    if (Object* old = scene.find(names.superseded)) {
        scene.destroy(*old);
        return nullptr;
    }
    return spawn();
}

std::vector<Object*> destroyMarkers(Scene& scene, MarkerKind kind) {
    // Renaming a marker leaves its tag alone, so the search by tag does not depend on whether the
    // marker is live or superseded.
    std::vector<Object*> markers = scene.findAllWithTag(markerNames(kind).tag);
    for (Object* marker : markers)
        scene.destroy(*marker);
    return markers;
}

void tellEnemy(Object* enemy, Listener listener) {
    if (!enemy) return;
    const HearingFields& fields = hearingFields(listener);
    // The component is found by the field it has rather than by its type, which lets one function
    // serve enemies of different classes.
    Component* c = peer::withField(enemy, fields.heard);
    if (!c) {
        // Shared by all calls: after one enemy has caused the warning, a different one without its
        // field is passed over silently.
        static bool warned = false;
        if (!warned)
            log::warn("\"" + enemy->name() + "\" has no component with the field " +
                      std::string(fields.heard) + ": it does not hear noises");
        warned = true;
        return;
    }
    setField(*c, fields.heard, true);
    setField(*c, fields.searchStart, false);
    setField(*c, fields.searching, false);
    setField(*c, fields.safeReset, false);
    setField(*c, fields.searchTime, 0.0f);
}

// Without a StartNewDay the enemies stay null, and tellEnemy ignores null. The pose, the templates
// and the hearing options keep their defaults until the producer sets them.
ObjectNoise ObjectNoise::from(Object* gameController) {
    ObjectNoise noise;
    noise.gameController = gameController;
    if (const StartNewDay* game = gameController ? gameController->get<StartNewDay>() : nullptr) {
        noise.Bob = game->Bob.get();
        noise.Buck = game->Buck.get();
        noise.hexala = game->hexala.get();
        noise.granpa = game->granpa.get();
    }
    return noise;
}

NoiseMarkers raiseObjectNoise(Scene& scene, const ObjectNoise& noise) {
    NoiseMarkers placed;
    const StartNewDay* game =
        noise.gameController ? noise.gameController->get<StartNewDay>() : nullptr;
    const bool haveGuest = game && game->haveGuest;
    const bool visitor = game && game->visitor;
    auto placeGrandpaMarker = [&] {
        placed.grandpa = placeMarker(scene, MarkerKind::Grandpa, noise.spawnObjectGrandpa,
                                     noise.position, noise.rotation);
    };

    if (!noise.BobBuckHexalaIgnore) {
        placed.objectNoise = placeMarker(scene, MarkerKind::ObjectNoise, noise.spawnObject,
                                         noise.position, noise.rotation);
        if (auto* check =
                noise.gameController ? noise.gameController->get<EnemyHearObjectCheck>() : nullptr)
            check->bobDoneSearching = check->buckDoneSearching = check->hexalaDoneSearching = false;
        tellEnemy(noise.Bob, Listener::Bob);
        tellEnemy(noise.Buck, Listener::Buck);
    }
    if (haveGuest) {
        if (!noise.BobBuckHexalaIgnore) tellEnemy(noise.hexala, Listener::Hexala);
        if (noise.GrampsHear) {
            placeGrandpaMarker();
            tellEnemy(noise.granpa, Listener::Grandpa);
        }
    }
    if (noise.GrampsHear && visitor && noise.spiderMayHear) {
        // With guests the Grandpa marker was already placed above, and placing it again would
        // replace the one just spawned. With a visitor but no guests it is placed here, even if
        // the spider turns out to be absent.
        if (!haveGuest) placeGrandpaMarker();
        // The visitor flag can be true only when game is not null, so the dereference needs no
        // check of its own.
        if (spiderPresent(*game)) tellEnemy(game->spiderMom.get(), Listener::Spider);
    }
    return placed;
}

} // namespace creak
