/*
 * Judges once per frame whether one enemy can see the player and stores the verdict in that
 * enemy's component, found by field name rather than by type. update() refreshes the squared
 * range, picks the owning enemy from the switches, then casts a line from myTransform to target.
 * What the line hits is tested in turn for being the player, for distance, for lying inside the
 * camera's view and for the flags that hide the player. A second cast ends the frame by setting
 * enemyEyeBlocked, which the following frame's judgement reads. The light and hiding operations
 * only change state that updateRange() takes into account.
 */
#include "enemies/EnemyEye.h"

#include "game_flow/StartNewDay.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/PeerFields.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/scene_io/Contract.h"

#include <array>
#include <glm/geometric.hpp>
#include <string>

namespace creak {

namespace {

constexpr const char* kSeePlayer = "seePlayer";
constexpr const char* kPlayerInCage = "playerBur";
constexpr const char* kPlayerHidingNotTouch = "playerHidingNotTouch";
constexpr const char* kCrouching = "PlayerHukarSig";
constexpr const char* kBlockEnemyEye = "blockEnemyEye";

struct SightRange {
    float standing, crouching;
};
// Values are squared distances, so 700 means about 26.5 units and 500 about 22.4. The row index is
// the difficulty code, so the order of the rows must not change.
constexpr std::array<SightRange, 6> kSightRange{{
    {700, 500},   // Normal
    {200, 150},   // Easy
    {800, 600},   // Hard
    {800, 600},   // Extreme
    {200, 150},   // Practice
    {1300, 1050}, // Impossible
}};

// The owner switches in the order they are tested, with the activity of each enemy
// that keeps it from noticing the player (Hexala has none).
struct Owner {
    // Member pointers let one loop serve all four enemies; the switch and the reference differ
    // only in the case of their first letter.
    bool EnemyEye::*isOwner;
    Ref<Object> EnemyEye::*enemy;
    const char* busyFlag;
};
constexpr std::array<Owner, 4> kOwners{{
    {&EnemyEye::Bob, &EnemyEye::bob, "BobDrinkingKaffe"},
    {&EnemyEye::Buck, &EnemyEye::buck, "BuckTakeAShit"},
    {&EnemyEye::Hexala, &EnemyEye::hexala, nullptr},
    {&EnemyEye::Grandpa, &EnemyEye::grandpa, "granpaSleeping"},
}};

// A null field name answers false before any read, so an enemy without a busy activity is never
// excused from noticing.
bool flag(const Component& enemy, const char* field) {
    return field && peer::readBool(&enemy, field);
}

// The component must have the seePlayer field, because the lookup result is used directly.
// enemyComponent() meets this by choosing the component through that same field.
void setSeePlayer(Component& enemy, bool seen) {
    reflect::findField(reflect::typeOf(enemy), kSeePlayer)->set(enemy, seen);
}

// Viewport x and y run from 0 to 1 across the picture and z is the depth, so (0.5, 0.5, -3) is
// centred but behind the camera and fails. Points exactly on the border fail too.
bool insideView(const glm::vec3& p) {
    return p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1 && p.z > 0;
}

} // namespace

// Leaves range untouched when it returns false. Code 1 while crouching gives 150; code 6 is past
// the last row and is refused.
bool EnemyEye::seeRangeFor(int difficulty, bool crouching, float& range) {
    if (difficulty < 0 || difficulty >= int(kSightRange.size())) return false;
    const SightRange& row = kSightRange[std::size_t(difficulty)];
    range = crouching ? row.crouching : row.standing;
    return true;
}

// The camera on this same object replaces whatever cam held before. Light and hiding state are
// reset as well, while seeRange keeps its value until the first update.
void EnemyEye::start() {
    cam = object().get<Camera>();
    lightOn();
    PlayerUnhideShadow();
}

void EnemyEye::update() {
    updateRange();
    const char* busyFlag = nullptr;
    Object* owner = owningEnemy(busyFlag);
    // Leaving early writes nothing, so the enemy's seePlayer keeps the value it had.
    if (!owner || !myTransform || !target) return;
    Component* enemy = enemyComponent(*owner);
    if (!enemy) return;
    const glm::vec3 from = myTransform->transform().position();
    const glm::vec3 to = target->transform().position();
    judgeSight(*enemy, busyFlag, from, to);
}

// ---- per frame

void EnemyEye::updateRange() {
    // Keeps the short range set by PlayerhideShadow() from being overwritten for as long as the
    // player stays in the dark spot.
    if (PlayerHideDarkness) return;
    const StartNewDay* game = gameController ? gameController->get<StartNewDay>() : nullptr;
    float range = 0;
    if (!game || !seeRangeFor(game->diff, peer::readBool(playerCrouch.get(), kCrouching), range))
        return;
    // The divisor works on a squared range, so the real distance shrinks to a quarter: 700 / 16 =
    // 43.75, or about 6.6 units instead of 26.5. A hunting enemy keeps the full 700.
    seeRange = LightsOff && !hunt ? range / kLightsOffDivisor : range;
}

Object* EnemyEye::owningEnemy(const char*& busyFlag) const {
    // The first switch that is on wins, even if its enemy reference is empty; the result is then
    // null and later switches are not tried.
    for (const Owner& o : kOwners)
        if (this->*o.isOwner) {
            busyFlag = o.busyFlag;
            return (this->*o.enemy).get();
        }
    return nullptr;
}

void EnemyEye::judgeSight(Component& enemy, const char* busyFlag, const glm::vec3& from,
                          const glm::vec3& to) {
    // Without a camera the point becomes (-1, -1, -1), which insideView() rejects, so the player
    // can't be newly seen.
    const glm::vec3 viewPoint = cam ? cam->worldToViewportPoint(to) : glm::vec3(-1);
    PhysicsWorld& physics = scene().service<PhysicsWorld>();
    // Trigger volumes are ignored here, so only solid colliders can cut the line. The default mask
    // of -1 becomes all bits set, which means every layer.
    const auto hit = physics.linecast(from, to, unsigned(layerMask), QueryTriggers::Ignore);
    // A line that meets nothing changes neither seePlayer nor enemyEyeBlocked.
    if (!hit) return;
    // The dot product is the squared distance and is compared with the squared range, which saves
    // a root. At 700, a player 26 units away gives 676 and is judged further; at 27 units it gives
    // 729, and seePlayer stays as it was.
    const glm::vec3 apart = to - from;
    if (!isPlayer(hit->collider->object()))
        setSeePlayer(enemy, false);
    else if (glm::dot(apart, apart) < seeRange)
        judgeView(enemy, busyFlag, viewPoint);
    takeBlocking(from, to);
}

void EnemyEye::judgeView(Component& enemy, const char* busyFlag, const glm::vec3& viewPoint) {
    if (!insideView(viewPoint)) {
        setSeePlayer(enemy, false);
        return;
    }
    // enemyEyeBlocked still holds the previous frame's result here. Hiding is tested before the
    // cage and busy flags, so it clears the sighting even when those would have preserved it.
    const bool hidden = flag(enemy, kPlayerHidingNotTouch) || enemyEyeBlocked;
    // In the cage, or while the enemy is busy, a player already seen stays seen.
    const bool unnoticed = flag(enemy, kPlayerInCage) || flag(enemy, busyFlag);
    if (hidden)
        setSeePlayer(enemy, false);
    else if (!unnoticed)
        setSeePlayer(enemy, true);
}

// The result counts from the next frame: a hiding spot on the line hides the player.
void EnemyEye::takeBlocking(const glm::vec3& from, const glm::vec3& to) {
    PhysicsWorld& physics = scene().service<PhysicsWorld>();
    // The same line is cast again with triggers included, so a volume that the sight cast passed
    // through can now be the first hit. Without a hit the old value stays.
    if (const auto hit = physics.linecast(from, to, unsigned(layerMask), QueryTriggers::Collide))
        enemyEyeBlocked = peer::readBool(&hit->collider->object(), kBlockEnemyEye);
}

bool EnemyEye::isPlayer(const Object& hit) const {
    // Parts are matched by name, not identity, so another object that shares the name of target,
    // targetL or targetR also counts as the player.
    auto named = [&](const Ref<Object>& part) { return part && hit.name() == part->name(); };
    return named(target) || hit.compareTag(kPlayerTag) || named(targetL) || named(targetR);
}

Component* EnemyEye::enemyComponent(Object& owner) const {
    Component* enemy = peer::withField(&owner, kSeePlayer);
    if (!enemy) {
        // The flag is shared by all eyes, so the warning appears once per run, however many
        // enemies lack the field and however many frames pass.
        static bool warned = false;
        if (!warned)
            log::warn("EnemyEye: \"" + owner.name() + "\" has no component with the field " +
                      kSeePlayer + ": its eye sees nothing");
        warned = true;
    }
    return enemy;
}

// ---- operations

void EnemyEye::lightOff() {
    LightsOff = true;
}

void EnemyEye::lightOn() {
    LightsOff = false;
}

void EnemyEye::PlayerhideShadow() {
    // Sets the range at once, because updateRange() returns early from now on.
    PlayerHideDarkness = true;
    seeRange = kDarkHidingRange;
}

void EnemyEye::PlayerUnhideShadow() {
    // The range isn't restored here; the next updateRange() works it out again from difficulty,
    // posture and light.
    PlayerHideDarkness = false;
}

namespace {

// These strings are how other components reach the fields: HouseEnemyAI writes "hunt" by name each
// step, so the spelling must match on both sides.
const auto reflectEnemyEye = Type<EnemyEye>("EnemyEye")
                                 .field("gameController", &EnemyEye::gameController)
                                 .field("layerMask", &EnemyEye::layerMask)
                                 .field("myTransform", &EnemyEye::myTransform)
                                 .field("target", &EnemyEye::target)
                                 .field("targetR", &EnemyEye::targetR)
                                 .field("targetL", &EnemyEye::targetL)
                                 .field("cam", &EnemyEye::cam)
                                 .field("bob", &EnemyEye::bob)
                                 .field("buck", &EnemyEye::buck)
                                 .field("hexala", &EnemyEye::hexala)
                                 .field("grandpa", &EnemyEye::grandpa)
                                 .field("Bob", &EnemyEye::Bob)
                                 .field("Buck", &EnemyEye::Buck)
                                 .field("Hexala", &EnemyEye::Hexala)
                                 .field("Grandpa", &EnemyEye::Grandpa)
                                 .field("seeRange", &EnemyEye::seeRange)
                                 .field("LightsOff", &EnemyEye::LightsOff)
                                 .field("PlayerHideDarkness", &EnemyEye::PlayerHideDarkness)
                                 .field("playerCrouch", &EnemyEye::playerCrouch)
                                 .field("enemyEyeBlocked", &EnemyEye::enemyEyeBlocked)
                                 .field("hunt", &EnemyEye::hunt)
                                 .op("lightOff", &EnemyEye::lightOff)
                                 .op("lightOn", &EnemyEye::lightOn)
                                 .op("PlayerhideShadow", &EnemyEye::PlayerhideShadow)
                                 .op("PlayerUnhideShadow", &EnemyEye::PlayerUnhideShadow);

const auto contractEnemyEye = Contract<EnemyEye>().tags({EnemyEye::kPlayerTag});

} // namespace

} // namespace creak
