/*
 * Publishes the members of the shared enemy behaviour by name on the type description of one
 * concrete enemy, so that other code can reach them through strings. An enemy type fills in a
 * table of its own prefixed names and passes it with its Type<T> to registerAll, which adds fields
 * first and operations after them and hands the description back. Types built on HouseResidentAI
 * can pass that result on to registerResident for their extra fields. Both rely on own to turn a
 * base-class member pointer into one of the enemy type, so that the enemies share one
 * implementation under different names.
 */
#pragma once

#include "enemies/HouseEnemyAI.h"
#include "enemies/HouseResidentAI.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/reflect/Registry.h"

#include <string>
#include <type_traits>

namespace creak {

// The names under which one house enemy shows the shared behaviour's members: each
// carries the enemy's own prefix, as the scene and the other components know them.
struct HouseEnemyFieldNames {
    // No entry may be null, because registerAll builds std::string objects from these pointers or
    // reads their first character. An empty field name is allowed and means the field is not
    // registered.
    const char* isFollow;
    const char* moving;
    const char* hearObject;
    const char* searching;
    const char* seeDoor;
    const char* seeLockedDoor;
    const char* notSeeDoor;
    const char* playerNear;
    const char* gonnaSmack;
    const char* eye;
    const char* huntMusicHolder;
    const char* sounds;
    // This entry and hitByGun name operations rather than fields. They go straight to op, past the
    // check that skips empty names, so both need a real name.
    const char* decisions;
    const char* hitByGun;
    const char* forceRagdoll;
    const char* disaper;
    // The gone texts are named "<prefix>Gone<difficulty>ShotText".
    const char* textPrefix;
    // The other house enemies' objects, in the order Bob, Buck, Hexala, Grandpa; the
    // enemy's own entry is empty.
    const char* bob;
    // An empty entry here has two effects in registerAll: the reference to that enemy is not
    // registered, and neither is the matching catch flag.
    const char* buck;
    const char* hexala;
    const char* granpa;
};

namespace houseEnemyFields {

// A member of the shared behaviour (or of another base of T) as a member of enemy type T.
template <class T, class B, class M> M T::*own(M B::*member) {
    // B is deduced from the member pointer, so the same helper serves HouseEnemyAI and
    // HouseResidentAI. A type that does not derive from B stops here at compile time.
    static_assert(std::is_base_of_v<B, T>);
    return member;
}

template <class T> Type<T> registerAll(Type<T> type, const HouseEnemyFieldNames& n) {
    // Takes the name as std::string so that table entries, literals and the composed text names
    // can all pass through the same empty check. The lambda holds type by reference, so the fields
    // land in the object returned at the end.
    auto field = [&type](const std::string& name, auto member) {
        if (!name.empty()) type.field(name, own<T>(member));
    };
    // A prefix of "bob", for example, gives "bobGoneEasyShotText" for the Easy text.
    const std::string gone = std::string(n.textPrefix) + "Gone";
    field("boneController", &HouseEnemyAI::boneController);
    field("gameController", &HouseEnemyAI::gameController);
    field("navComponent", &HouseEnemyAI::navComponent);
    field(n.eye, &HouseEnemyAI::eye);
    field("playerPos", &HouseEnemyAI::playerPos);
    field("player", &HouseEnemyAI::player);
    // player and Player are two separate references whose names differ only in case, so neither
    // can stand in for the other. The mask stare draws its line of sight to player.
    field("Player", &HouseEnemyAI::Player);
    field("target", &HouseEnemyAI::target);
    field("nav", &HouseEnemyAI::nav);
    field(n.bob, &HouseEnemyAI::bob);
    field(n.buck, &HouseEnemyAI::buck);
    field(n.hexala, &HouseEnemyAI::hexala);
    field(n.granpa, &HouseEnemyAI::granpa);
    field("animationHolder", &HouseEnemyAI::animationHolder);
    field("playerSounds", &HouseEnemyAI::playerSounds);
    field(n.huntMusicHolder, &HouseEnemyAI::huntMusicHolder);
    field(n.sounds, &HouseEnemyAI::sounds);
    field("doorRay", &HouseEnemyAI::doorRay);
    field("RotateRay", &HouseEnemyAI::RotateRay);
    field("checkGround", &HouseEnemyAI::checkGround);
    field("playerHukaKnapp", &HouseEnemyAI::playerHukaKnapp);
    field("hearts", &HouseEnemyAI::hearts);
    // The three bear-trap references are not among the fields added here, so an enemy type that
    // needs them by name has to register them itself.
    field(n.forceRagdoll, &HouseEnemyAI::forceRagdoll);
    field(n.disaper, &HouseEnemyAI::disaper);
    field(gone + "EasyShotText", &HouseEnemyAI::goneEasyShotText);
    field(gone + "NormalShotText", &HouseEnemyAI::goneNormalShotText);
    field(gone + "HardShotText", &HouseEnemyAI::goneHardShotText);
    field(gone + "ExtremeShotText", &HouseEnemyAI::goneExtremeShotText);
    field(gone + "ImpossibleShotText", &HouseEnemyAI::goneImpossibleShotText);
    field("walkSpeed", &HouseEnemyAI::walkSpeed);
    field("walkAnimSpeed", &HouseEnemyAI::walkAnimSpeed);
    // This key and the next are fixed literals, so every enemy type registered here shows its
    // chase speeds under them, whatever its own prefix is. A lookup by a prefixed name would not
    // match.
    field("hexalasFollowSpeed", &HouseEnemyAI::followSpeed);
    field("hexalasAnimFollowSpeed", &HouseEnemyAI::animFollowSpeed);
    field("speed", &HouseEnemyAI::speed);
    field("attackDistance", &HouseEnemyAI::attackDistance);
    field("damageTaken", &HouseEnemyAI::damageTaken);
    field("distanceWaypoint", &HouseEnemyAI::distanceWaypoint);
    field("distance", &HouseEnemyAI::distance);
    field("number", &HouseEnemyAI::number);
    field(n.isFollow, &HouseEnemyAI::isFollow);
    field("huntPlayer", &HouseEnemyAI::huntPlayer);
    field("seePlayer", &HouseEnemyAI::seePlayer);
    field("seePlayerTimer", &HouseEnemyAI::seePlayerTimer);
    field("timerSee", &HouseEnemyAI::timerSee);
    field("waypointStart", &HouseEnemyAI::waypointStart);
    field("waypointStop", &HouseEnemyAI::waypointStop);
    field("timer", &HouseEnemyAI::timer);
    field("safeTimer", &HouseEnemyAI::safeTimer);
    field("resetSafeTimer", &HouseEnemyAI::resetSafeTimer);
    field(n.moving, &HouseEnemyAI::moving);
    field("safeTimerStandStill", &HouseEnemyAI::safeTimerStandStill);
    field("stopWalk", &HouseEnemyAI::stopWalk);
    field(n.hearObject, &HouseEnemyAI::hearObject);
    field("startTimerSearch", &HouseEnemyAI::startTimerSearch);
    field(n.searching, &HouseEnemyAI::searching);
    field("timerSearch", &HouseEnemyAI::timerSearch);
    field(n.seeDoor, &HouseEnemyAI::seeDoor);
    field(n.seeLockedDoor, &HouseEnemyAI::seeLockedDoor);
    field(n.notSeeDoor, &HouseEnemyAI::notSeeDoor);
    field("stopSeeLockedDoor", &HouseEnemyAI::stopSeeLockedDoor);
    field("seeClosedDoorTimer", &HouseEnemyAI::seeClosedDoorTimer);
    field("droppingBeartrap", &HouseEnemyAI::droppingBeartrap);
    field(n.playerNear, &HouseEnemyAI::playerNear);
    field(n.gonnaSmack, &HouseEnemyAI::gonnaSmack);
    field("playerHiding", &HouseEnemyAI::playerHiding);
    field("playerHidingNotTouch", &HouseEnemyAI::playerHidingNotTouch);
    field("playerBur", &HouseEnemyAI::playerBur);
    field("walkingWater", &HouseEnemyAI::walkingWater);
    field("playerGetCaught", &HouseEnemyAI::playerGetCaught);
    // Each enemy keeps the catch flags of the other three.
    if (*n.bob) field("bobGetPlayer", &HouseEnemyAI::bobGetPlayer);
    // The flag's name is a literal and never empty, so the check inside field cannot leave it out;
    // the entry for the other enemy's object is tested instead. The names must equal the
    // catcherFlag strings in the profiles: while Buck catches, "buckGetPlayer" is set on the
    // others, and Buck himself has no such field.
    if (*n.buck) field("buckGetPlayer", &HouseEnemyAI::buckGetPlayer);
    if (*n.hexala) field("hexalaGetPlayer", &HouseEnemyAI::hexalaGetPlayer);
    if (*n.granpa) field("granpaGetPlayer", &HouseEnemyAI::granpaGetPlayer);
    field("attackingPlayer", &HouseEnemyAI::attackingPlayer);
    field("PlayerEscaped", &HouseEnemyAI::PlayerEscaped);
    field("PlayerDead", &HouseEnemyAI::PlayerDead);
    field("playerCaughtLastTime", &HouseEnemyAI::playerCaughtLastTime);
    // This is the flag that down() reads. The table's hitByGun entry names the operation that runs
    // hitByGunEffects.
    field("hitByGun", &HouseEnemyAI::hitByGun);
    field("ragdollSpawn", &HouseEnemyAI::ragdollSpawn);
    field("killByPlayer", &HouseEnemyAI::killByPlayer);
    field("killByGranpa", &HouseEnemyAI::killByGranpa);
    field("haveRotated", &HouseEnemyAI::haveRotated);
    field("rotateTimer", &HouseEnemyAI::rotateTimer);
    field("seeGhostellaMaskToLong", &HouseEnemyAI::seeGhostellaMaskToLong);
    // hitByGunEffects and Playercaught are virtual, and a call through a member pointer still
    // dispatches virtually. An enemy that overrides them therefore gets its own version run under
    // these names without registering it again.
    type.op("newNav", own<T>(&HouseEnemyAI::newNav))
        .op("followPlayer", own<T>(&HouseEnemyAI::followPlayer))
        .op("facePlayer", own<T>(&HouseEnemyAI::facePlayer))
        .op(n.decisions, own<T>(&HouseEnemyAI::decisions))
        .op("playerFallDead", own<T>(&HouseEnemyAI::playerFallDead))
        .op(n.hitByGun, own<T>(&HouseEnemyAI::hitByGunEffects))
        .op("Playercaught", own<T>(&HouseEnemyAI::Playercaught))
        .op("resetLockedDoorSee", own<T>(&HouseEnemyAI::resetLockedDoorSee))
        .op("disableHeadFollow", own<T>(&HouseEnemyAI::disableHeadFollow))
        .op("disableOnlyHeadFollow", own<T>(&HouseEnemyAI::disableOnlyHeadFollow));
    return type;
}

// What Bob and Buck add for their catch by the head; `lift` names the lift flag.
template <class T> Type<T> registerResident(Type<T> type, const char* lift) {
    // The lift name has no empty check, unlike the fields in registerAll, so the caller must pass
    // a usable one. own refuses a type not derived from HouseResidentAI.
    type.field("playerHeadHand", own<T>(&HouseResidentAI::playerHeadHand))
        .field("playerRagdoll", own<T>(&HouseResidentAI::playerRagdoll))
        .field("playerRagdollSpawnPoint", own<T>(&HouseResidentAI::playerRagdollSpawnPoint))
        .field("playerCaptureSound", own<T>(&HouseResidentAI::playerCaptureSound))
        .field(lift, own<T>(&HouseResidentAI::liftPlayer));
    return type;
}

} // namespace houseEnemyFields

} // namespace creak
