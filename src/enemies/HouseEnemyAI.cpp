/*
 * Runs the shared behaviour of the house enemies as one ordered physics step: perceive, decide and
 * move, then act on the player. State passes between the stages through flags such as seePlayer,
 * isFollow, hearObject and searching, together with target, which navigate() hands to the agent.
 * Wandering draws a number that newNav() turns into a waypoint; sight switches to a chase, and a
 * lost chase or a reached noise leads to a timed search and back to wandering. Later stages may
 * override speeds and clips set by earlier ones, so the order of the calls matters. What differs
 * between enemies comes from profile().
 */
#include "enemies/HouseEnemyAI.h"

#include "game_flow/StartNewDay.h"
#include "platform/anim/Animation.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/PeerFields.h"
#include "platform/reflect/Registry.h"
#include "player/LexFirstPersonController.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace creak {

namespace {

// Compared with a squared speed, so it stands for about 0.00001 units per second.
constexpr float kStandingStill = 1e-10f;
constexpr float kStop = 2;
constexpr float kWanderWatchdogMoving = 80;
constexpr float kWanderWatchdogStanding = 40;
constexpr float kStandStillWatchdog = 40;
constexpr float kWaitAtWaypoint = 10;
constexpr float kLoseSight = 6;
constexpr float kSearchTime = 8;
constexpr float kMarkerReach = 3;
constexpr float kFaceNear = 4;
constexpr float kNearnessLost = 6;
constexpr float kGroundRay = 5;
constexpr float kHeadMotorWeight = 0.9f;
constexpr float kLockedDoorIgnored = 0.5f;
constexpr float kCatchHit = 0.8f;
constexpr float kTrapDropAfter = 10;
constexpr float kTrapDropStep = 1;
constexpr float kCatchRest = 1;
// An index into nav, so this is the ninth waypoint and the list needs at least nine entries.
constexpr int kSupersededWaypoint = 8;
const glm::vec3 kBackward{0, 0, -1};
constexpr const char* kGravelTag = "grus";
constexpr const char* kFloorTag = "floor";

const StartNewDay* game(const Ref<Object>& controller) {
    return controller ? controller->get<StartNewDay>() : nullptr;
}

// The motor is recognised by having a "weight" field, so its type needn't be known here.
Component* headMotor(const Ref<Object>& carrier) {
    return peer::withField(carrier.get(), "weight");
}

} // namespace

HouseEnemyAI::HouseEnemyAI(HouseEnemyKind kind) : kind_(kind) {}

void HouseEnemyAI::start() {
    if (Component* motor = headMotor(boneController)) {
        // The motor is aimed at the player but kept off; chaseUpkeep() enables it once a chase is
        // on.
        peer::write(boneController.get(), "target", playerPos);
        motor->setEnabled(false);
        if (profile().setsMotorWeight)
            peer::write(boneController.get(), "weight", kHeadMotorWeight);
    }
    setSpeed(walkSpeed);
    const int diff = gameDifficulty();
    // Without a game the difficulty is -1, which fails this test and leaves the scene's own speeds
    // and damage in place.
    if (diff >= 0 && diff < int(profile().difficulty.size())) {
        const HouseEnemyProfile::Difficulty& row = profile().difficulty[std::size_t(diff)];
        followSpeed = row.followSpeed;
        animFollowSpeed = row.animFollowSpeed;
        if (!row.keepDamage) damageTaken = row.damageTaken;
    }
    // Comes after the table because it uses the followSpeed just chosen and replaces the row's
    // animFollowSpeed.
    if (profile().clipPerFollow > 0) animFollowSpeed = followSpeed * profile().clipPerFollow;
}

// The physics step, in the game's order.
void HouseEnemyAI::fixedUpdate() {
    // Perceive.
    shareHuntWithEye();
    reactToAnotherCatch();
    measure();
    // Decide and move, while the player is free.
    if (!caughtGate()) {
        fixEmptyTarget();
        wanderWatchdog();
        reactToShot();
        walkOrStand();
        navigate();
        waitAtWaypoint();
        pastime();
        reactToSight();
        chaseUpkeep();
        loseThePlayer();
        search();
        if (!practice()) handleDoors();
        checkGroundBelow();
    }
    // Act on the player: catch, stare, chase, listen and turn.
    catchTest();
    maskStare();
    chaseAnimation();
    if (!playerGetCaught && !down()) {
        hearingReaction();
        decisions();
    }
    facing();
}

// ---- perceive

void HouseEnemyAI::shareHuntWithEye() {
    // The eye uses this to keep its full range when the lights are off. It is sent before the rest
    // of the step, so the eye gets the value left by the previous step.
    peer::write(eye.get(), "hunt", huntPlayer);
}

void HouseEnemyAI::reactToAnotherCatch() {
    // Repeats on every step while a catch flag is up, so this enemy stays halted and out of the
    // chase until the flags drop.
    if (!otherCatcher()) return;
    setSpeed(0);
    crossFade(profile().clips.idle);
    attackingPlayer = huntPlayer = isFollow = haveRotated = false;
    seeGhostellaMaskToLong = rotateTimer = 0;
}

void HouseEnemyAI::measure() {
    if (!down()) {
        glm::quat q = transform().rotation();
        // Removing one component spoils the unit length a rotation needs, hence the normalising
        // before it is set.
        q.x = 0;
        transform().setRotation(glm::normalize(q));
    }
    // An empty target leaves the last measured distance in place.
    if (target)
        distanceWaypoint = glm::distance(transform().position(), target->transform().position());
    // Measured from the eye, not from the body's origin; the catch and facing tests use this
    // value.
    if (eye && playerPos)
        distance = glm::distance(eye->transform().position(), playerPos->transform().position());
}

// True when the main block of the step is skipped.
bool HouseEnemyAI::caughtGate() {
    if (playerGetCaught) {
        if (PlayerDead) {
            // Held still by its speed, which the next wander target restores.
            setSpeed(0);
            crossFade(profile().clips.idle);
        }
        return true;
    }
    return allOthersCaught();
}

// ---- decide

void HouseEnemyAI::fixEmptyTarget() {
    // Gives navigate() a destination before a waypoint has been drawn.
    if (!down() && !target && !nav.empty()) target = nav.front();
}

void HouseEnemyAI::wanderWatchdog() {
    if (isFollow || down() || hearObject) return;
    safeTimer += frameTime();
    // The limit follows the present state, so an enemy that has walked for 50 seconds carries on,
    // but once it stands still the same 50 exceeds 40 and a new waypoint is drawn.
    if (safeTimer < (moving ? kWanderWatchdogMoving : kWanderWatchdogStanding)) return;
    safeTimer = 0;
    // The timer is already back at zero, so an enemy heading for the player gets another full
    // period before the next check.
    if (target && target->name() == kPlayerName) return;
    hearObject = false;
    setStoppingDistance(kStop);
    drawWander();
    newNav();
}

void HouseEnemyAI::reactToShot() {
    if (!down()) return;
    setHuntMusic(false);
    // Lets the shot or poison effects run once, although this method is called on every step.
    if (ragdollSpawn) return;
    ragdollSpawn = true;
    setSpeed(0);
    if (hitByGun)
        hitByGunEffects();
    else
        poisonEffects();
    huntPlayer = false;
}

void HouseEnemyAI::walkOrStand() {
    if (down()) return;
    if (standingStill()) {
        moving = false;
        // stopWalk is a latch: the standing clip is started once per halt and not again until the
        // enemy has walked.
        if (!stopWalk) {
            stopWalk = true;
            if (!attackingPlayer && !huntPlayer)
                crossFade(hearObject ? profile().clips.look : profile().clips.idle);
        }
        // Practice and busy enemies may stand as long as they like; for the others 40 seconds of
        // standing leads to a new waypoint.
        if (practice() || busy()) return;
        safeTimerStandStill += frameTime();
        if (safeTimerStandStill > kStandStillWatchdog) {
            safeTimerStandStill = 0;
            drawWander();
            newNav();
        }
        return;
    }
    if (!playerGetCaught) {
        stopWalk = false;
        moving = true;
        if (isFollow && seePlayer) {
            crossFade(profile().clips.walk);
            setWalkClipSpeed(animFollowSpeed);
            setStoppingDistance(kStop);
        }
        // Walking speed is restored on each moving step. search() and hearingReaction() run later
        // in the step, so their speeds win over this one.
        if (!isFollow && !seeDoor && !seeLockedDoor && !droppingBeartrap && !haveRotated) {
            crossFade(profile().clips.walk);
            setWalkClipSpeed(walkAnimSpeed);
            setSpeed(walkSpeed);
        }
    }
    safeTimerStandStill = 0;
}

void HouseEnemyAI::navigate() {
    if (!target) return;
    const bool special = targetIsWaypoint(profile().specialWaypoint);
    setStoppingDistance(special ? profile().specialStop : kStop);
    // Sent on every step, so a moving target such as the player is followed and not just its old
    // position.
    if (NavMeshAgent* a = agent()) a->setDestination(target->transform().position());
    if (!arrived()) return;
    setStoppingDistance(kStop);
    // Ends this leg: arrived() won't accept the same waypoint again until waypointStart is set, so
    // the waiting time starts from zero only once.
    waypointStart = false;
    waypointStop = true;
    timer = 0;
    if (targetIsLiveMarker()) startSearch();
    if (special) beginPastime();
}

bool HouseEnemyAI::arrived() const {
    const NavMeshAgent* a = agent();
    if (!a || isFollow || down() || searching) return false;
    // The agent must have finished computing its path, be within stopping distance and have no
    // path or no velocity left.
    const bool settled = !a->pathPending() && a->remainingDistance() <= a->stoppingDistance &&
                         (!a->hasPath() || a->velocity() == glm::vec3(0));
    // Passes only when both values agree: the player is unseen with the mask off, or seen with it
    // on.
    if (!settled || seePlayer != maskOn()) return false;
    if (targetIsWaypoint(profile().specialWaypoint) && !profile().specialCounts) return false;
    // A waypoint counts once per leg. A live noise marker closer than 3 units also counts when the
    // leg was already finished, for example if the noise came during a wait.
    return (waypointStart && !waypointStop) ||
           (distanceWaypoint < kMarkerReach && targetIsLiveMarker());
}

void HouseEnemyAI::waitAtWaypoint() {
    // A pastime longer than the wait ends the wait itself.
    if (!waypointStop || down() || startTimerSearch || hearObject || busy()) return;
    timer += frameTime();
    if (timer < kWaitAtWaypoint) return;
    waypointStop = false;
    waypointStart = true;
    timer = 0;
    setStoppingDistance(kStop);
    // During a chase the leg flags are renewed, but no waypoint is drawn, so the player remains
    // the target.
    if (isFollow) return;
    drawWander();
    newNav();
}

void HouseEnemyAI::reactToSight() {
    if (!seePlayer || down()) return;
    // The mask protects only a player who isn't being followed yet; putting it on in mid-chase
    // doesn't end the chase.
    if (!maskOn() || isFollow) {
        hearObject = false;
        timerSee = safeTimer = 0;
        // Guarded so that the music and the nightmare call start once per hunt and not on each
        // step of sight.
        if (!huntPlayer) startHunt();
        if (!isFollow) {
            isFollow = true;
            followPlayer();
        }
    } else if (hearObject && !haveRotated) {
        // A masked player met on the way to a noise doesn't distract the enemy, which goes on at
        // chase speed.
        setSpeed(followSpeed);
        crossFadeIdleOrWalk();
        setWalkClipSpeed(animFollowSpeed);
    }
}

void HouseEnemyAI::chaseUpkeep() {
    if (!isFollow || down()) return;
    if (!seePlayer) {
        // Only marks the sight as lost; loseThePlayer() runs next and counts the time from here.
        seePlayerTimer = true;
        return;
    }
    seePlayerTimer = false;
    timerSee = safeTimer = 0;
    if (!playerGetCaught) setHeadMotor(true);
}

void HouseEnemyAI::loseThePlayer() {
    if (!seePlayerTimer || down()) return;
    // In front of a closed door the lost-sight time stands still.
    if (!seeDoor) timerSee += frameTime();
    // Below 6 seconds the chase goes on with the player still as the target, and seeing the player
    // again resets the count.
    if (timerSee < kLoseSight) return;
    seePlayerTimer = isFollow = huntPlayer = false;
    setHuntMusic(false);
    timerSee = safeTimer = 0;
    // The chase ends in a look around on the spot; search() picks the next waypoint when that is
    // over.
    startSearch();
    setStoppingDistance(kStop);
    setHeadMotor(false);
}

void HouseEnemyAI::search() {
    if (!startTimerSearch || playerGetCaught || down()) return;
    if (searching) {
        // Repeated on each step because walkOrStand() may have restored the walking speed earlier
        // in the same step.
        setSpeed(0);
        if (standingStill()) crossFade(profile().clips.look);
    }
    timerSearch += frameTime();
    if (timerSearch < kSearchTime) return;
    crossFadeIdleOrWalk();
    setWalkClipSpeed(walkAnimSpeed);
    // Must be cleared before newNav(), which reports the noise as searched only when hearObject is
    // off.
    hearObject = false;
    if (isFollow) return;
    startTimerSearch = searching = false;
    timerSearch = 0;
    if (!seeDoor && !seeLockedDoor) setSpeed(walkSpeed);
    // Draw first, then newNav(), since the latter turns the drawn number into the target.
    drawWander();
    peer::call(sounds.get(), "startHexalaSound");
    newNav();
    if (profile().dropsBearTraps && !practice()) startRoutine(dropBearTrap());
}

void HouseEnemyAI::checkGroundBelow() {
    if (!checkGround) return;
    const auto hit = scene().service<PhysicsWorld>().raycast(checkGround->transform().position(),
                                                             {0, -1, 0}, kGroundRay);
    // With nothing within 5 units below, the last surface is kept. Ground that has neither tag
    // keeps the gravel setting as well, though the water flag is still updated.
    if (!hit) return;
    const Object& ground = hit->collider->object();
    if (ground.compareTag(kGravelTag))
        peer::write(animationHolder.get(), "walkGrus", true);
    else if (ground.compareTag(kFloorTag))
        peer::write(animationHolder.get(), "walkGrus", false);
    peer::write(animationHolder.get(), "walkWater", walkingWater);
}

// ---- act

void HouseEnemyAI::catchTest() {
    if (distance >= attackDistance) return;
    // A player in the cage can be caught unseen, but only when no object with the cage door tag is
    // left in the scene.
    const bool cageOpen = playerBur && !scene().findWithTag(kCageDoorTag);
    if (!seePlayer && !cageOpen) return;
    if (down() || playerGetCaught) return;
    if (allOthersCaught() || PlayerEscaped || PlayerDead || playerHidingNotTouch) return;
    // As with sight, the mask helps only while no chase is running.
    if (maskOn() && !isFollow) return;
    catchPlayer();
}

void HouseEnemyAI::catchPlayer() {
    // Set here and on the others before the routine starts, so the same catch can't be begun again
    // by a later step.
    playerGetCaught = true;
    for (Object* other : houseEnemies())
        peer::write(other, "playerGetCaught", true);
    attackingPlayer = true;
    startRoutine(Playercaught());
    clearMaskStare();
    const NavMeshAgent* a = agent();
    // An infinite limit lets the body turn all the way to the player in one step.
    if (a && a->enabled() && playerPos) turnToward(playerPos->transform().position(), INFINITY);
}

Routine HouseEnemyAI::Playercaught() {
    // A shot enemy, or one whose playerCaughtLastTime is off, stops here, before any flag, clip or
    // damage.
    if (hitByGun || !playerCaughtLastTime) co_return;
    playerNear = gonnaSmack = false;
    setSpeed(0);
    setHeadMotor(false);
    for (Object* other : houseEnemies())
        peer::write(other, profile().catcherFlag, true);
    crossFade(profile().clips.hit);
    peer::write(Player.get(), profile().takeFlag, true);
    peer::write(gameController.get(), "cantDrop", true);
    // A crouching player is made to stand up before the blow lands.
    if (peer::readBool(playerHukaKnapp.get(), "PlayerHukarSig"))
        peer::call(playerHukaKnapp.get(), "standUp", {true, true});
    // The hit clip plays for 0.8 seconds before the inventory check, the lost life and the
    // ragdoll; idle follows 1 second after those.
    co_await seconds(kCatchHit);
    peer::call(gameController.get(), "CheckInventory");
    if (auto* c = Player ? Player->get<LexFirstPersonController>() : nullptr) {
        c->SubtractLifeline(damageTaken);
        c->SpawnRagdoll(true, true, kBackward);
    }
    co_await seconds(kCatchRest);
    crossFade(profile().clips.idle);
}

void HouseEnemyAI::chaseAnimation() {
    if (!down() && isFollow && !haveRotated && !playerGetCaught) crossFadeIdleOrWalk();
}

void HouseEnemyAI::hearingReaction() {
    if (!hearObject || seePlayer || isFollow) return;
    const MarkerNames& names = markerNames(profile().marker);
    // Looked up on each step, so a marker that replaces the old one redirects the enemy at once.
    // If only a superseded marker is left, it heads for the ninth waypoint.
    if (Object* live = scene().find(names.live))
        target = *live;
    else if (scene().find(names.superseded) && nav.size() > kSupersededWaypoint)
        target = nav[kSupersededWaypoint];
    if (!seeDoor && !seeLockedDoor) setSpeed(followSpeed);
    setWalkClipSpeed(animFollowSpeed);
    haveRotated = false;
    seeGhostellaMaskToLong = rotateTimer = 0;
    stopSeeLockedDoor = false;
    droppingBeartrap = false;
    // Another latch: the watchdog's time restarts once, not on every step of the walk towards the
    // noise.
    if (!resetSafeTimer) {
        resetSafeTimer = true;
        safeTimer = 0;
    }
}

void HouseEnemyAI::decisions() {
    if (down()) return;
    if (isFollow) {
        if (distance < kFaceNear) facePlayer();
        // Between 4 and 6 units neither test acts, so at 5 units playerNear keeps its value and
        // the turning doesn't flicker at a single limit.
        if (distance > kNearnessLost) playerNear = false;
    } else if (distance > kNearnessLost && !(target && target == player) && !gonnaSmack) {
        // Outside a chase, nearness also survives while the player is the target or is still
        // touching the trigger.
        playerNear = false;
    }
}

void HouseEnemyAI::facing() {
    if (!playerNear || playerGetCaught || playerHiding || playerHidingNotTouch) return;
    // With the cage door in place, the enemy doesn't turn towards a player inside.
    if (playerBur && scene().findWithTag(kCageDoorTag)) return;
    // speed is a turning rate in radians per second, scaled here to one step.
    if (playerPos) turnToward(playerPos->transform().position(), speed * frameTime());
}

// ---- operations

void HouseEnemyAI::newNav() {
    if (down()) return;
    clearMaskStare();
    if (hearts) hearts->setActive(false);
    setHeadMotor(false);
    droppingBeartrap = false;
    // Reports only when no noise is being pursued, so setting off towards a waypoint in
    // mid-pursuit isn't taken for a finished search.
    if (!hearObject) reportDone();
    hearObject = false;
    startRoutine(resetLockedDoorSee());
    setWalkClipSpeed(walkAnimSpeed);
    // This still uses the previous target; navigate() sends the agent to the one chosen below when
    // it next runs.
    if (NavMeshAgent* a = agent(); a && target) a->setDestination(target->transform().position());
    setSpeed(walkSpeed);
    waypointStop = false;
    waypointStart = true;
    safeTimer = 0;
    // Two neighbouring numbers share a waypoint: 1 and 2 give k = 1, while 7 gives k = 4 and so
    // nav[3]. A k of 0, or one beyond the profile's count or the list, leaves the target
    // unchanged.
    const int k = (int(number) + 1) / 2;
    if (k >= 1 && k <= profile().waypoints && std::size_t(k) <= nav.size())
        target = nav[std::size_t(k - 1)];
}

void HouseEnemyAI::followPlayer() {
    if (down()) return;
    clearMaskStare();
    droppingBeartrap = false;
    // At a door the speed is left alone, so a chase doesn't push the enemy on while the door is
    // being dealt with.
    if (!seeDoor && !seeLockedDoor) setSpeed(followSpeed);
    setStoppingDistance(kStop);
    crossFadeIdleOrWalk();
    setWalkClipSpeed(animFollowSpeed);
    // Cancels a running search, whose timer would otherwise stop the enemy in mid-chase.
    searching = startTimerSearch = false;
    timerSearch = 0;
    target = player;
}

void HouseEnemyAI::facePlayer() {
    if (!down() && seePlayer && target)
        turnToward(target->transform().position(), speed * frameTime());
}

void HouseEnemyAI::playerFallDead() {
    // Both flags together lead caughtGate() into the branch that holds the enemy still in its idle
    // clip.
    PlayerDead = playerGetCaught = true;
    crossFade(profile().clips.idle);
}

void HouseEnemyAI::hitByGunEffects() {
    if (forceRagdoll) {
        Object& ragdoll =
            scene().instantiate(*forceRagdoll, transform().position(), transform().rotation());
        peer::write(&ragdoll, "addForce", killByPlayer);
        if (kind_ != HouseEnemyKind::Grandpa)
            peer::write(&ragdoll, "addForceGrandpa", killByGranpa);
    }
    if (disaper) disaper->setActive(false);
    // Indexed by difficulty code, so the order is fixed. Code 4 has no text, and the test below
    // skips it along with codes outside the table.
    const Ref<Object>* texts[]{&goneNormalShotText,  &goneEasyShotText, &goneHardShotText,
                               &goneExtremeShotText, nullptr,           &goneImpossibleShotText};
    const int diff = gameDifficulty();
    if (diff < 0 || diff >= int(std::size(texts)) || !texts[diff]) return;
    if (const Ref<Object>& text = *texts[diff]) text->setActive(true);
}

Routine HouseEnemyAI::dropBearTrap() {
    co_await seconds(kTrapDropAfter);
    // Tested after the 10 seconds, so what counts is the state at that moment and not when the
    // search ended.
    const bool lostAtDoor = isFollow && (seeDoor || seeLockedDoor) && seePlayerTimer;
    if (lostAtDoor || down()) co_return;
    setSpeed(0);
    // Keeps walkOrStand() from restoring the walking speed during the pause.
    droppingBeartrap = true;
    co_await seconds(kTrapDropStep);
    const Ref<Object>& trap = nightmare() ? bearTrapNightmare : bearTrap;
    // If the player hides or a noise is heard, no trap is placed, but the pause still runs to its
    // end.
    if (!playerHiding && !hearObject && trap && bearTrapSP)
        scene().instantiate(*trap, bearTrapSP->transform().position(),
                            bearTrapSP->transform().rotation());
    co_await seconds(kTrapDropStep);
    droppingBeartrap = false;
    setSpeed(walkSpeed);
    crossFadeIdleOrWalk();
}

Routine HouseEnemyAI::resetLockedDoorSee() {
    // For half a second after a new waypoint is chosen the flag stays as it was, which gives the
    // enemy time to leave a locked door.
    co_await seconds(kLockedDoorIgnored);
    stopSeeLockedDoor = false;
}

void HouseEnemyAI::onTriggerStay(Collider& other) {
    if (down()) return;
    const Object& o = other.object();
    // Planks come before the busy and mask tests, so an occupied enemy breaks them too.
    if (o.name() == kBrokenPlank) breakPlank(o);
    if (!o.compareTag(kPlayerTag) || busy()) return;
    if (playerHiding || playerHidingNotTouch || playerBur || maskOn()) return;
    playerNear = gonnaSmack = true;
    target = player;
    // Touch counts as sight, so the next step can start a hunt even if the player is outside the
    // eye's view.
    seePlayer = true;
}

// The two halves of a broken plank fall, disappear after a while and sound as they land.
void HouseEnemyAI::breakPlank(const Object& plank) {
    const Transform* parent = plank.transform().parent();
    if (!parent) return;
    const auto enable = [](const Object& o, const char* type) {
        if (const TypeInfo* t = reflect::find(type))
            if (Component* c = o.get(*t)) c->setEnabled(true);
    };
    // The halves are the first two children of the plank's parent, so their order in the scene
    // matters.
    for (std::size_t i = 0; i < 2 && i < parent->childCount(); ++i) {
        Object& piece = parent->child(i)->object();
        // A kinematic body ignores gravity; switching this off lets the piece fall.
        if (auto* body = piece.get<Rigidbody>()) body->setKinematic(false);
        enable(piece, kSelfDestruct);
        if (piece.transform().childCount() > 0)
            enable(piece.transform().child(0)->object(), kFallingObject);
        // The new name no longer matches the test in onTriggerStay(), so the same piece isn't
        // broken again.
        piece.setName(kBrokenPlankDone);
    }
}

void HouseEnemyAI::onTriggerExit(Collider& other) {
    if (other.object().compareTag(kPlayerTag)) gonnaSmack = false;
}

// ---- helpers

bool HouseEnemyAI::standingStill() const {
    const NavMeshAgent* a = agent();
    // An enemy without an agent counts as standing, so it gets idle clips instead of walking ones.
    if (!a) return true;
    const glm::vec3 v = a->velocity();
    return glm::dot(v, v) < kStandingStill;
}

bool HouseEnemyAI::otherCatcher() const {
    return bobGetPlayer || buckGetPlayer || hexalaGetPlayer || granpaGetPlayer;
}

bool HouseEnemyAI::allOthersCaught() const {
    // The order must match the values of HouseEnemyKind, since the index is compared with kind_.
    // For Hexala the other three flags must all be set.
    const bool flags[]{bobGetPlayer, buckGetPlayer, hexalaGetPlayer, granpaGetPlayer};
    for (int i = 0; i < 4; ++i)
        if (i != int(kind_) && !flags[i]) return false;
    return true;
}

bool HouseEnemyAI::maskOn() const {
    return peer::readBool(gameController.get(), kMaskOn);
}

bool HouseEnemyAI::practice() const {
    const StartNewDay* g = game(gameController);
    return g && g->diffPractice;
}

bool HouseEnemyAI::nightmare() const {
    const StartNewDay* g = game(gameController);
    return g && g->nightmare;
}

bool HouseEnemyAI::haveGuest() const {
    const StartNewDay* g = game(gameController);
    return g && g->haveGuest;
}

int HouseEnemyAI::gameDifficulty() const {
    const StartNewDay* g = game(gameController);
    // The -1 lies outside every difficulty table, so callers skip their lookup.
    return g ? g->diff : -1;
}

bool HouseEnemyAI::targetIsLiveMarker() const {
    return target && target->name() == markerNames(profile().marker).live;
}

bool HouseEnemyAI::targetIsWaypoint(int index) const {
    // A negative index matches nothing, and neither does one past the list or an empty entry.
    return target && index >= 0 && std::size_t(index) < nav.size() && nav[std::size_t(index)] &&
           nav[std::size_t(index)] == target;
}

void HouseEnemyAI::setSpeed(float s) {
    if (NavMeshAgent* a = agent()) a->speed = s;
}

void HouseEnemyAI::setStoppingDistance(float d) {
    if (NavMeshAgent* a = agent()) a->stoppingDistance = d;
}

void HouseEnemyAI::crossFade(const char* clip) {
    if (Animation* anim = animation()) anim->crossFade(clip);
}

void HouseEnemyAI::setWalkClipSpeed(float s) {
    if (Animation* anim = animation()) anim->setSpeed(profile().clips.walk, s);
}

void HouseEnemyAI::crossFadeIdleOrWalk() {
    crossFade(standingStill() ? profile().clips.idle : profile().clips.walk);
}

void HouseEnemyAI::setHeadMotor(bool on) {
    if (Component* motor = headMotor(boneController)) motor->setEnabled(on);
}

void HouseEnemyAI::setHuntMusic(bool on) {
    peer::write(huntMusicHolder.get(), profile().huntFlag, on);
}

void HouseEnemyAI::clearMaskStare() {
    haveRotated = false;
    seeGhostellaMaskToLong = rotateTimer = 0;
}

void HouseEnemyAI::reportDone() {
    // An empty flag name means this enemy has nobody to report to.
    if (*profile().doneFlag) peer::write(gameController.get(), profile().doneFlag, true);
}

void HouseEnemyAI::drawWander() {
    // The draw covers twice the number of waypoints because newNav() maps two numbers to each one.
    number = float(random().range(1, 2 * profile().waypoints));
}

void HouseEnemyAI::wanderFrom(int from) {
    stopHearing();
    // A higher start leaves out the first waypoints: from 5, the lowest k is (5 + 1) / 2 = 3.
    number = float(random().range(from, 2 * profile().waypoints));
    newNav();
}

void HouseEnemyAI::stopHearing() {
    if (!hearObject) return;
    hearObject = false;
    // The report is made only if a noise was being pursued.
    reportDone();
}

void HouseEnemyAI::startHunt() {
    huntPlayer = true;
    setHuntMusic(true);
    if (nightmare()) peer::call(playerSounds.get(), "nightmareSee");
}

void HouseEnemyAI::startSearch() {
    startTimerSearch = searching = true;
}

// Turns about the vertical axis, so the body stays upright.
void HouseEnemyAI::turnToward(const glm::vec3& point, float maxRadians) {
    glm::vec3 to = point - transform().position();
    to.y = 0;
    // A point almost straight above or below gives no direction to turn to, so the rotation is
    // kept.
    if (glm::dot(to, to) < 1e-8f) return;
    const glm::vec3 forward = transform().rotation() * glm::vec3(0, 0, 1);
    const float current = std::atan2(forward.x, forward.z);
    const float wanted = std::atan2(to.x, to.z);
    // Brings the difference into half a turn either way, so the shorter side is taken: from 170 to
    // -170 degrees the raw -340 becomes +20.
    float turn = std::remainder(wanted - current, 2 * float(M_PI));
    turn = std::clamp(turn, -maxRadians, maxRadians);
    transform().setRotation(glm::angleAxis(current + turn, glm::vec3(0, 1, 0)));
}

// The other house enemies a catch tells; the guests only when they are in the game.
std::vector<Object*> HouseEnemyAI::houseEnemies() const {
    std::vector<Object*> out;
    const Ref<Object>* all[]{&bob, &buck, &hexala, &granpa};
    for (int i = 0; i < 4; ++i) {
        // Relies on Hexala and Grandpa being the last two kinds; Bob and Buck are told whenever
        // their references are set.
        const bool guest = i >= int(HouseEnemyKind::Hexala);
        if (i != int(kind_) && *all[i] && (!guest || haveGuest())) out.push_back(all[i]->get());
    }
    return out;
}

Animation* HouseEnemyAI::animation() const {
    return animationHolder ? animationHolder->get<Animation>() : nullptr;
}

NavMeshAgent* HouseEnemyAI::agent() const {
    return navComponent.get();
}

float HouseEnemyAI::frameTime() const {
    return time().deltaTime;
}

} // namespace creak
