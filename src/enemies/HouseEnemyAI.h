#pragma once

#include "enemies/ObjectNoise.h"
#include "platform/core/Component.h"

#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace creak {

class Animation;
class NavMeshAgent;

// The four house enemies, in the order their catch flags are kept.
enum class HouseEnemyKind { Bob, Buck, Hexala, Grandpa };

// What differs between the house enemies beyond their field names: clips, waypoints,
// the flags they raise elsewhere and their difficulty table.
struct HouseEnemyProfile {
    struct Clips {
        const char* idle;
        const char* walk;
        const char* look;
        const char* hit;
    };
    struct Difficulty {
        float followSpeed;
        float animFollowSpeed;
        float damageTaken;
        bool keepDamage; // Practice keeps the scene's damage
    };
    Clips clips;
    int waypoints;           // the draw 1..2n picks waypoint (draw + 1) / 2
    int specialWaypoint;     // index of the waypoint of the enemy's own pastime there
    float specialStop;       // its stopping distance
    bool specialCounts;      // arriving there counts (and starts the pastime)
    MarkerKind marker;       // the noise markers this enemy follows
    const char* takeFlag;    // on the player's playerCaught
    const char* catcherFlag; // set on the others while this enemy catches
    const char* huntFlag;    // on the hunt-music component
    const char* doneFlag;    // on EnemyHearObjectCheck; empty when not reported
    const char* heardFlag;   // this enemy's heard-object field
    std::array<Difficulty, 6> difficulty;
    bool setsMotorWeight;
    bool dropsBearTraps;
    // The chase clip's speed as a share of the chase speed, also of a speed the scene
    // keeps; 0: the table's own clip speed.
    float clipPerFollow;
};

const HouseEnemyProfile& houseEnemyProfile(HouseEnemyKind kind);

// The behaviour all house enemies share: wandering between waypoints, walking to noise
// markers and searching there, seeing and chasing the player, searching where they lost
// the player, and catching. Each enemy is its own component type deriving from this one
// and exposing these members under its own prefixed field names. The state is a set of
// flags and timers tested in a fixed order every physics step: first what the enemy
// perceives, then what it decides, then how it moves and animates.
class HouseEnemyAI : public Component {
  public:
    static constexpr const char* kPlayerName = "Player";
    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kBrokenPlank = "brokenPlanka";
    static constexpr const char* kBrokenPlankDone = "brokenPlankaOK";
    // The components a broken plank's pieces start once an enemy steps on it.
    static constexpr const char* kSelfDestruct = "DestroyTimer";
    static constexpr const char* kFallingObject = "HandObjectFalls";
    static constexpr const char* kCageDoorTag = "burdoor";
    static constexpr const char* kMaskOn = "ghostellaMaskOn";
    static constexpr const char* kInnerDoorClosed = "innerdoorclosed";
    static constexpr const char* kGateClosed = "gallerdoorclosed";
    static constexpr const char* kGateOpen = "gallerdooropen";
    static constexpr const char* kRubbishDoorClosed = "soprumclosed";
    static constexpr const char* kInnerDoorLocked = "innerdoorLocked";
    static constexpr const char* kLockerDoorClosed = "gardedoorclosed";
    static constexpr const char* kInnerDoorOpenClip = "HouseDoorOpen";
    static constexpr const char* kGateOpenClip = "GallerDoorOpen";
    static constexpr const char* kRubbishDoorOpenClip = "soprumsDoorOpen";
    static constexpr const char* kInnerDoorLockedClip = "HouseDoorLocked";
    static constexpr const char* kLockerDoorOpenClip = "LockerDoorOpen";

    // References set in the scene.
    Ref<Object> boneController;
    Ref<Object> gameController;
    Ref<NavMeshAgent> navComponent;
    Ref<Object> eye;
    Ref<Object> playerPos;
    Ref<Object> player;
    Ref<Object> Player;
    Ref<Object> target;
    std::vector<Ref<Object>> nav;
    Ref<Object> bob;
    Ref<Object> buck;
    Ref<Object> hexala;
    Ref<Object> granpa;
    Ref<Object> animationHolder;
    Ref<Object> playerSounds;
    Ref<Object> huntMusicHolder;
    Ref<Object> sounds;
    Ref<Object> doorRay;
    Ref<Object> RotateRay;
    Ref<Object> checkGround;
    Ref<Object> playerHukaKnapp;
    Ref<Object> hearts;
    // Bear-trap templates (normal and nightmare) and where a dropped trap is placed.
    Ref<Object> bearTrap;
    Ref<Object> bearTrapNightmare;
    Ref<Object> bearTrapSP;
    Ref<Object> forceRagdoll;
    Ref<Object> disaper;
    // The texts saying the enemy is gone, by difficulty: Normal, Easy, Hard, Extreme and
    // Impossible (Practice shows none).
    Ref<Object> goneNormalShotText;
    Ref<Object> goneEasyShotText;
    Ref<Object> goneHardShotText;
    Ref<Object> goneExtremeShotText;
    Ref<Object> goneImpossibleShotText;

    // Tuning.
    float walkSpeed = 2;
    float walkAnimSpeed = 1;
    float followSpeed = 4.3f;
    float animFollowSpeed = 2;
    float speed = 3;
    float attackDistance = 3;
    float damageTaken = -20;

    // Measured every step.
    float distanceWaypoint = 0;
    float distance = 0;
    float number = 0;

    // State.
    bool isFollow = false;
    bool huntPlayer = false;
    bool seePlayer = false;
    bool seePlayerTimer = false;
    float timerSee = 0;
    // On the way to a freshly chosen target; so the enemy starts out, toward waypoint 1.
    bool waypointStart = true;
    bool waypointStop = false;
    float timer = 0;
    float safeTimer = 0;
    bool resetSafeTimer = false;
    bool moving = false;
    float safeTimerStandStill = 0;
    bool stopWalk = false;
    bool hearObject = false;
    bool startTimerSearch = false;
    bool searching = false;
    float timerSearch = 0;
    bool seeDoor = false;
    bool seeLockedDoor = false;
    bool notSeeDoor = false;
    bool stopSeeLockedDoor = false;
    float seeClosedDoorTimer = 0;
    bool droppingBeartrap = false;
    bool playerNear = false;
    bool gonnaSmack = false;
    bool playerHiding = false;
    bool playerHidingNotTouch = false;
    bool playerBur = false;
    bool walkingWater = false;
    bool playerGetCaught = false;
    // Who caught the player, by enemy; an enemy's own entry stays false.
    bool bobGetPlayer = false;
    bool buckGetPlayer = false;
    bool hexalaGetPlayer = false;
    bool granpaGetPlayer = false;
    bool attackingPlayer = false;
    bool PlayerEscaped = false;
    bool PlayerDead = false;
    bool playerCaughtLastTime = true;
    bool hitByGun = false;
    bool ragdollSpawn = false;
    bool killByPlayer = false;
    bool killByGranpa = false;
    bool haveRotated = false;
    float rotateTimer = 0;
    float seeGhostellaMaskToLong = 0;

    explicit HouseEnemyAI(HouseEnemyKind kind);

    void start() override;
    void fixedUpdate() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void newNav();
    void followPlayer();
    void facePlayer();
    void decisions();
    void playerFallDead();
    // The effects of being shot: the ragdoll in the body's place and the gone text.
    virtual void hitByGunEffects();
    virtual Routine Playercaught();
    Routine resetLockedDoorSee();
    Routine dropBearTrap();
    // Called by animation events of the enemies' clips; nothing to do.
    void disableHeadFollow() {}
    void disableOnlyHeadFollow() {}

    HouseEnemyKind kind() const { return kind_; }
    const HouseEnemyProfile& profile() const { return houseEnemyProfile(kind_); }

  protected:
    // What an enemy adds to the shared step.
    // Busy with its own pastime: contact, the standing-still watchdog, the wait at the
    // waypoint and the mask stare are off meanwhile.
    virtual bool busy() const { return false; }
    // Down otherwise than by a shot, and treated in the step as shot.
    virtual bool poisoned() const { return false; }
    // Arrived at the special waypoint, where it counts.
    virtual void beginPastime() {}
    // Every step of the main block, after the wait at a waypoint.
    virtual void pastime() {}
    // Once, when the enemy goes down from poison.
    virtual void poisonEffects() {}

    bool down() const { return hitByGun || poisoned(); }
    // Drops what it was hearing, telling the noise clean-up it is done with it.
    void stopHearing();
    // Stops hearing and heads for a new wander target, drawn from `from` to 2n.
    void wanderFrom(int from);
    bool practice() const;
    bool nightmare() const;
    bool haveGuest() const;
    // The difficulty code of the game; -1 without a game.
    int gameDifficulty() const;
    void setSpeed(float s);
    void crossFade(const char* clip);
    void setHeadMotor(bool on);
    std::vector<Object*> houseEnemies() const;
    Animation* animation() const;
    float frameTime() const;

  private:
    // Perceive.
    void shareHuntWithEye();
    void reactToAnotherCatch();
    void measure();
    bool caughtGate();
    // Decide.
    void fixEmptyTarget();
    void wanderWatchdog();
    void reactToShot();
    void walkOrStand();
    void navigate();
    bool arrived() const;
    void waitAtWaypoint();
    void reactToSight();
    void chaseUpkeep();
    void loseThePlayer();
    void search();
    void handleDoors();
    void checkGroundBelow();
    // Doors, by what the door rays hit.
    Object* doorAhead() const;
    void closedDoor(Object& door, const char* clip, float wait, bool gate);
    void lockedDoor(Object& door);
    void lockerDoor(Object& door);
    void noDoor();
    void resumeAfterDoor();
    // Act.
    void catchTest();
    void catchPlayer();
    void maskStare();
    void stareAtTheMask();
    void masklessOutOfReach();
    void chaseAnimation();
    void hearingReaction();
    void facing();
    void breakPlank(const Object& plank);

    // Helpers every phase shares.
    bool standingStill() const;
    bool otherCatcher() const;
    bool allOthersCaught() const;
    bool maskOn() const;
    bool targetIsLiveMarker() const;
    bool targetIsWaypoint(int index) const;
    void setStoppingDistance(float d);
    void setWalkClipSpeed(float s);
    void crossFadeIdleOrWalk();
    void setHuntMusic(bool on);
    void clearMaskStare();
    void reportDone();
    void drawWander();
    void startHunt();
    void startSearch();
    void turnToward(const glm::vec3& point, float maxRadians);
    NavMeshAgent* agent() const;

    HouseEnemyKind kind_;
};

} // namespace creak
