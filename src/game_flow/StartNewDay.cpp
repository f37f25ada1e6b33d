/*
 * Sets up a game from the stored settings and, after a day ends, starts the next day or the game
 * over. At creation the settings are copied into fields, the fog is set and materials are
 * converted; then a routine lays out the house, fades the screen in and gives the player control.
 * The copied fields steer all that follows: the layout, the shader pass of every frame and the new
 * day. Other components' fields and operations are reached by strings, which have to match their
 * registration.
 */
#include "game_flow/StartNewDay.h"

#include "game_flow/GameOverScene.h"
#include "game_flow/HouseEnemy.h"
#include "game_flow/StoredKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/MeshCollider.h"
#include "platform/reflect/PeerFields.h"
#include "platform/reflect/Registry.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene_io/Contract.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <initializer_list>

namespace creak {

namespace {

constexpr float kFogStart = 15.8f;
constexpr float kFogEnd = 24.3f;
// Lengths and waits are in seconds. With the intro the player gets control 3.9 + 3 = 6.9 s after
// the layout, without it after 3 s.
constexpr float kIntroLength = 3.9f;
constexpr float kFadeInLength = 2.0f;
// Longer than the fade: the screen is clear after 2 s and control follows 1 s later. A wait
// shorter than the fade would hand over control while the screen is still partly black.
constexpr float kFadeInWait = 3.0f;
// Shorter than the 0.1 + 3.2 s that newDay waits, so the screen has been clear for 1.8 s when the
// player can move.
constexpr float kNewDayFadeLength = 1.5f;
constexpr glm::vec3 kCameraPivotWakePosition{0, 0.27f, -0.1105804f};
// Colour channels run from 0 to 1, so 150 of 255 comes to about 0.59.
const Color kPlattaGrey{150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1};

// An empty reference is skipped without a log line, so the layout steps can pass objects that a
// scene leaves unassigned.
void setActive(const Ref<Object>& object, bool active) {
    if (object) object->setActive(active);
}

// Matches any part of the name and minds upper and lower case: "Bob_Head" is found in "Bob_Head
// (1)" but not in "bob_head".
bool nameHas(const Object& o, std::string_view part) {
    return o.name().find(part) != std::string::npos;
}

// Renderers share materials: the one changed here becomes this renderer's own copy, so
// the other renderers that used it keep their look.
Material* ownMaterial(MeshRenderer& r, std::size_t index) {
    // A slot out of range or empty gives null, which giveColor tests. giveShader makes the same
    // check before it calls, so it can use the result directly.
    if (index >= r.materials.size() || !r.materials[index]) return nullptr;
    // The clone goes into the slot first, so the caller edits the copy that the renderer holds.
    // Each call clones again, even a material this renderer already owns, so a caller that runs
    // every frame needs a test in front.
    r.materials[index] = r.materials[index]->clone();
    return r.materials[index].get();
}

void giveShader(MeshRenderer& r, std::size_t index, std::string_view shader) {
    if (index >= r.materials.size() || !r.materials[index]) return;
    // Returns before the clone when the shader is already the right one. fixDarkerModeShaders
    // comes through here every frame and would otherwise copy a material for each holder each
    // time.
    if (r.materials[index]->shaderName() == shader) return;
    ownMaterial(r, index)->setShader(shader);
}

// Colours slot 0 only. There is no comparison first, as there is in giveShader, so each call on a
// filled slot makes a copy; it is used only in the conversion at creation.
void giveColor(MeshRenderer& r, Color color) {
    if (Material* m = ownMaterial(r, 0)) m->color = color;
}

// The n-th of its list with each element once per entry, n from 0.
Object* entry(std::initializer_list<Object*> list, int n) {
    // n is not checked here, so the range a caller draws from has to fit the length of its list.
    // The pointer is copied out, because the list itself lasts only for the call.
    return *(list.begin() + n);
}

// The game's own components on other objects are reached by their type's name, so the
// calls work whichever of them a scene holds.
Component* gameComponent(Object* target, std::string_view type) {
    // An empty target and a type that is not registered both end as null, so callers have a single
    // test to make.
    const TypeInfo* info = target ? reflect::find(type) : nullptr;
    return info ? target->get(*info) : nullptr;
}

} // namespace

// The settings are copied before the materials are converted, because the conversion reads
// optimized and fogOnOff and would otherwise see their default of false.
void StartNewDay::awake() {
    // Changes the stored setting itself, not a copy; switchOnLights reads the same key later for
    // PrisonLight.
    write(settings(), keys::RealtimeLightOnOff, false);
    copySettings();
    setUpFog();
    convertMobileGraphics();
}

// The layout runs as a routine because it has to wait for the intro and for the fade.
void StartNewDay::start() {
    startRoutine(startGame());
}

void StartNewDay::update() {
    // fogOnOff is the darker mode, not the distance fog of setUpFog, which has a setting of its
    // own.
    if (fogOnOff && !optimized) fixDarkerModeShaders();
}

// --- Settings step --------------------------------------------------------------------

void StartNewDay::copySettings() {
    // Taken once: a setting changed later does not reach these fields. Steps that call read
    // themselves, such as those for the CCTV and the lights, see what is stored at that moment.
    const Settings& s = settings();
    diff = read(s, keys::DiffData);
    diffPractice = diff == difficulty::Practice;
    haveGuest = read(s, keys::haveGuests);
    visitor = read(s, keys::spiderMomOnOff);
    grampsShotgun = read(s, keys::grampsShotgun);
    mirror = read(s, keys::Mirror);
    nightmare = read(s, keys::NightMareOnOff);
    fogOnOff = read(s, keys::fogOnOff);
    optimized = read(s, keys::optimizedSetting);
    outline = read(s, keys::outlineOnOff);
    weaponRoom = read(s, keys::weaponRoomOnOff);
    // Uses optimized, so it has to come after that field is read. In optimized mode newArea stays
    // false whatever is stored, and startGame then leaves the grotta mesh as it is.
    newArea = read(s, keys::extendedArea) && !optimized;
}

void StartNewDay::setUpFog() {
    auto& render = scene().service<RenderSettings>();
    // The setting counts backwards: 0 switches the fog on and any other value switches it off. The
    // distances are set in both cases.
    render.fog = read(settings(), keys::ViewDistanceFog) == 0;
    render.fogStartDistance = kFogStart;
    render.fogEndDistance = kFogEnd;
}

void StartNewDay::convertMobileGraphics() {
    for (const Ref<Object>& g : MobileGraphics)
        if (g) convertMobileGraphic(*g);
}

// Goes from the general to the special: first diffuse for every object, then the rules by name,
// which may replace it. Outside darker mode a brokenPlanka becomes diffuse and ends as
// self-illuminated diffuse; in the reverse order the general step would undo that. Optimized mode
// keeps the shaders, but shadows and colours are still set.
void StartNewDay::convertMobileGraphic(Object& g) {
    MeshRenderer* r = g.get<MeshRenderer>();
    if (!r) return;
    if (!optimized) giveShader(*r, 0, shaders::kDiffuse);
    r->castShadows = true;
    if (nameHas(g, "Bob_Head") || nameHas(g, "Buck_Head")) giveColor(*r, Color::white());
    // Left out in darker mode, where the plank keeps the diffuse shader given above.
    if (nameHas(g, "brokenPlanka") && !fogOnOff && !optimized)
        giveShader(*r, 0, shaders::kSelfIlluminDiffuse);
    if (nameHas(g, "PlattaOverHole")) giveColor(*r, kPlattaGrey);
    // This box can have two materials to convert. Slot 0 was done above, so its call returns early
    // and slot 1 is the one that changes; without a second slot nothing happens.
    if (nameHas(g, "UD1_PushObjectsBox") && !optimized) {
        giveShader(*r, 0, shaders::kDiffuse);
        giveShader(*r, 1, shaders::kDiffuse);
    }
}

// --- Start routine --------------------------------------------------------------------

Routine StartNewDay::startGame() {
    // Steps 1 to 23 have no wait between them, so the house is laid out and the player held before
    // the routine first pauses.
    layOutItemSet(); // 1
    RandomPlaceSafeCode = placeAtRandomSpot(safeCode.get(), safeCode1SP.get(), safeCode2SP.get(),
                                            safeCode3SP.get(), safeCode4SP.get()); // 2
    RandomPlaceDotCode = placeAtRandomSpot(DotCode.get(), DotCode1SP.get(), DotCode2SP.get(),
                                           DotCode3SP.get(), DotCode4SP.get()); // 3
    // The mask is moved to its spot whether or not this game shows it; step 18 decides that.
    RandomPlaceGhostellaMask =
        placeAtRandomSpot(ghostellaMask.get(), ghostellaMask1SP.get(), ghostellaMask2SP.get(),
                          ghostellaMask3SP.get(), ghostellaMask4SP.get()); // 4
    switchOnLaserTraps();                                                  // 5
    switchOnMotionDetectors();                                             // 6
    placeAmmunition();                                                     // 7
    placeHouseEnemies();                                                   // 8, 9
    setActive(carGuest, haveGuest);                                        // 10
    // Switches both guests off when the option is off. When it is on, placeGuests sets them once
    // more and turns them off again in Practice.
    setActive(hexala, haveGuest);
    setActive(granpa, haveGuest);
    // Without guests no start spots are drawn, so RandomStarthexala and RandomStartgranpa stay 0,
    // which is also a number that can be drawn.
    if (haveGuest) placeGuests();                                                         // 11
    mirrorHeldItemHolder();                                                               // 12
    switchOnDifficultyExtras();                                                           // 13
    switchOnLights();                                                                     // 14
    placeExtraDynamite();                                                                 // 15
    setActive(CCTV, read(settings(), keys::CCTV));                                        // 16
    switchOnCreakyFloors();                                                               // 17
    setActive(ghostellaMask, haveGuest && diff != difficulty::Impossible);                // 18
    setActive(spiderMom, visitor);                                                        // 19
    setBeetleHealth();                                                                    // 20
    if (weaponRoom) swapMesh(kitchenFurniture.get(), kitchenFurnitureWR.get(), wr.get()); // 21
    if (newArea) swapMesh(grotta.get(), grottaNew.get(), newAreaObj.get());               // 22
    holdPlayer();                                                                         // 23
    // 0 means that the intro plays; any other value goes straight to the fade.
    if (read(settings(), keys::introOnOff) == 0) {                                        // 24
        playIntro();
        co_await seconds(kIntroLength);
    }
    fadeIn(); // 25
    co_await seconds(kFadeInWait);
    handOverToPlayer(); // 26
}

// The first game on a device draws a set from 1 to 5 and stores it, so the second game
// lays out the same set; every later game takes the next one in the cycle 1 to 6.
void StartNewDay::layOutItemSet() {
    // RandomObjectsStart keeps the number found in the settings, RandomPlaceObjects the set in
    // use. With 3 stored, set 3 is laid out and 4 is stored; with 6 stored, set 6 is laid out and
    // 6 % 6 + 1 = 1 is stored.
    const int stored = read(settings(), keys::randomNR);
    RandomObjectsStart = static_cast<float>(stored);
    int set = 0;
    if (stored == 0) {
        // Stored as drawn and not moved on: after a draw of 4 this game and the next both use set
        // 4, and the next one stores 5.
        set = random().range(1, kItemSetCount - 1);
        write(settings(), keys::randomNR, set);
    } else if (stored >= 1 && stored <= kItemSetCount) {
        set = stored;
        write(settings(), keys::randomNR, stored % kItemSetCount + 1);
    }
    // A stored number below 0 or above the count leaves set at 0: no set is switched on and the
    // stored number stays as it was.
    RandomPlaceObjects = static_cast<float>(set);
    if (set != 0) activateItemSet(set);
}

void StartNewDay::activateItemSet(int set) {
    // Only switches on. Objects of the other sets are not touched and keep the state the scene
    // gave them.
    for (Object* o : itemSet(set))
        if (o) o->setActive(true);
}

// The sets differ in size: 3 and 6 have two drawer objects, 4 has four and the others three.
// Entries may be null, which activateItemSet tests. A further set needs a case here as well as a
// higher kItemSetCount, or its number would give an empty list.
std::vector<Object*> StartNewDay::itemSet(int set) const {
    switch (set) {
    case 1:
        return {objectsPlace1.get(), objDrawerPlace1_1.get(), objDrawerPlace1_2.get(),
                objDrawerPlace1_3.get()};
    case 2:
        return {objectsPlace2.get(), objDrawerPlace2_1.get(), objDrawerPlace2_2.get(),
                objDrawerPlace2_3.get()};
    case 3:
        return {objectsPlace3.get(), objDrawerPlace3_1.get(), objDrawerPlace3_2.get()};
    case 4:
        return {objectsPlace4.get(), objDrawerPlace4_1.get(), objDrawerPlace4_2.get(),
                objDrawerPlace4_3.get(), objDrawerPlace4_4.get()};
    case 5:
        return {objectsPlace5.get(), objDrawerPlace5_1.get(), objDrawerPlace5_2.get(),
                objDrawerPlace5_3.get()};
    case 6:
        return {objectsPlace6.get(), objDrawerPlace6_1.get(), objDrawerPlace6_2.get()};
    default:
        return {};
    }
}

// n from 1 to 8 names the spots in pairs, so each of the four is as likely.
float StartNewDay::placeAtRandomSpot(Object* clue, Object* spot1, Object* spot2, Object* spot3,
                                     Object* spot4) {
    const int n = random().range(1, 8);
    // Whole-number division turns 1 and 2 into index 0 and 7 and 8 into index 3; a draw of 5 gives
    // (5 - 1) / 2 = 2, which is spot3.
    Object* spot = entry({spot1, spot2, spot3, spot4}, (n - 1) / 2);
    if (clue && spot)
        clue->transform().setPositionAndRotation(spot->transform().position(),
                                                 spot->transform().rotation());
    // Returned even when the clue or the spot is missing and nothing was moved, so the number
    // shows the draw and does not prove a placement.
    return static_cast<float>(n);
}

namespace {

// Switches on the first `count` objects of a list; a list too short for its difficulty
// switches on what it has.
void switchOnFirst(const std::vector<Ref<Object>>& list, std::size_t count, const char* name) {
    // With four traps in the list and nine asked for, the log names both numbers and the loop
    // below stops at four.
    if (count > list.size())
        log::warn(std::string("StartNewDay: ") + name + " holds " + std::to_string(list.size()) +
                  " objects, fewer than the " + std::to_string(count) + " to switch on");
    // Objects past the count are not switched off, so they have to be inactive in the scene to
    // stay out of the game.
    for (std::size_t i = 0; i < std::min(count, list.size()); ++i)
        setActive(list[i], true);
}

} // namespace

// Traps are taken from the front of the list, so a higher count adds to the lower ones: the five
// of Hard include the three of Normal. The order of the list therefore decides which traps an
// easier game has.
void StartNewDay::switchOnLaserTraps() {
    std::size_t count = 0;
    switch (diff) {
    case difficulty::Normal:
        count = 3;
        break;
    case difficulty::Easy:
        count = 1;
        break;
    case difficulty::Hard:
        count = 5;
        break;
    case difficulty::Extreme:
        count = 9;
        break;
    case difficulty::Practice:
        count = 3;
        break;
    default:
        // Impossible and anything above it gets the whole list, whatever its length; an unknown
        // number below it gets no traps.
        count = diff >= difficulty::Impossible ? AllaLaserTrap.size() : 0;
        break;
    }
    switchOnFirst(AllaLaserTrap, count, "AllaLaserTrap");
}

// Easy, Normal and Practice fall to the default and get no detectors.
void StartNewDay::switchOnMotionDetectors() {
    std::size_t count = 0;
    switch (diff) {
    case difficulty::Hard:
        count = 1;
        break;
    case difficulty::Extreme:
        count = 3;
        break;
    case difficulty::Impossible:
        count = AllaMovementDecs.size();
        break;
    default:
        break;
    }
    switchOnFirst(AllaMovementDecs, count, "AllaMovementDecs");
}

void StartNewDay::placeAmmunition() {
    // Six numbers share three places, two each, so the places are equally likely; a draw of 3
    // gives ammoPlace2.
    const int i = random().range(0, 5);
    RandomPlaceAmmo = static_cast<float>(i);
    Object* place = entry({ammoPlace1.get(), ammoPlace1.get(), ammoPlace2.get(), ammoPlace2.get(),
                           ammoPlace3.get(), ammoPlace3.get()},
                          i);
    if (place) place->setActive(true);
}

namespace {

// Puts an enemy at one of two start spots, each named twice in its list of four; the
// enemy keeps its rotation.
float placeEnemy(Random& random, Object* enemy, Object* spotA, Object* spotB) {
    // 0 and 1 give spotA, 2 and 3 give spotB. The upper bound has to stay one less than the length
    // of the list below.
    const int i = random.range(0, 3);
    Object* spot = entry({spotA, spotA, spotB, spotB}, i);
    if (enemy && spot) enemy->transform().setPosition(spot->transform().position());
    return static_cast<float>(i);
}

} // namespace

// Each enemy is moved before setActive is called, so one that is switched on here is already at
// its start spot. Practice still draws and moves, but then switches both off.
void StartNewDay::placeHouseEnemies() {
    RandomStartBob = placeEnemy(random(), Bob.get(), BobStartPos1.get(), BobStartPos2.get());
    setActive(Bob, diff != difficulty::Practice);
    RandomStartBuck = placeEnemy(random(), Buck.get(), BuckStartPos2.get(), BuckStartPos4.get());
    setActive(Buck, diff != difficulty::Practice);
}

// Runs only when haveGuest is set. In Practice both guests are moved but switched off and
// sleepingGranpa is shown instead; at other difficulties it is the other way round.
void StartNewDay::placeGuests() {
    RandomStarthexala =
        placeEnemy(random(), hexala.get(), hexalaStartPos2.get(), hexalaStartPos4.get());
    setActive(hexala, diff != difficulty::Practice);
    RandomStartgranpa =
        placeEnemy(random(), granpa.get(), granpaStartPos1.get(), granpaStartPos2.get());
    setActive(granpa, diff != difficulty::Practice);
    setActive(sleepingGranpa, diff == difficulty::Practice);
}

void StartNewDay::mirrorHeldItemHolder() {
    // The scale is replaced, not multiplied, so any other scale set on the holder is lost. -1 on x
    // flips the held item from left to right.
    if (handHoldObject) handHoldObject->transform().setLocalScale({mirror ? -1.0f : 1.0f, 1, 1});
}

// The test itself is passed on, so these objects are also switched off at every other difficulty,
// unlike the lists in switchOnFirst.
void StartNewDay::switchOnDifficultyExtras() {
    setActive(AllaSpringTrap, diff == difficulty::Impossible);
    setActive(entranceDoorLight, diff == difficulty::Impossible);
}

void StartNewDay::switchOnLights() {
    setActive(AllaMoonLight, read(settings(), keys::MoonlightOnOff));
    setActive(PrisonLight, read(settings(), keys::RealtimeLightOnOff));
}

// Easy gets all four, Normal the first and the third, and every other difficulty none.
void StartNewDay::placeExtraDynamite() {
    const bool normalOrEasy = diff == difficulty::Normal || diff == difficulty::Easy;
    setActive(extraDynamite1, normalOrEasy);
    setActive(extraDynamite3, normalOrEasy);
    setActive(extraDynamite2, diff == difficulty::Easy);
    setActive(extraDynamite4, diff == difficulty::Easy);
}

// The two are independent: Extreme and Impossible have both, Easy has neither and the others have
// only knarrPoint.
void StartNewDay::switchOnCreakyFloors() {
    setActive(knarrPoint, diff != difficulty::Easy);
    setActive(knarrPointExtreme, diff == difficulty::Extreme || diff == difficulty::Impossible);
}

void StartNewDay::setBeetleHealth() {
    // The beetle's component is found through the registry, so this class needs no header of it.
    // If the type or the field is renamed there, the strings here have to follow.
    Component* beetle = gameComponent(skalbagge.get(), "EnemyAISkalbagge");
    const FieldInfo* health =
        beetle ? reflect::findField(reflect::typeOf(*beetle), "healthCount") : nullptr;
    // One test covers a missing object, component or field, since each of them leaves health null.
    // The layout goes on without it.
    if (!health) {
        log::warn("StartNewDay: the beetle has no EnemyAISkalbagge.healthCount to set");
        return;
    }
    health->set(*beetle, Value(diff == difficulty::Impossible ? 6 : 3));
}

// Gives `target` the variant mesh for both its look and its collisions, and shows the
// objects that come with the variant.
void StartNewDay::swapMesh(Object* target, MeshFilter* variant, Object* extra) {
    // Comes before the checks, so the extra objects are shown even when the target or the variant
    // mesh is missing.
    if (extra) extra->setActive(true);
    if (!target || !variant || !variant->mesh) return;
    if (auto* filter = target->get<MeshFilter>()) filter->mesh = variant->mesh;
    // The collider has to follow the look, or the player would collide with the old shape. It gets
    // the triangles as a new int vector built from the mesh's indices.
    if (auto* collider = target->get<MeshCollider>()) {
        const auto& indices = variant->mesh->indices;
        collider->setMesh(variant->mesh->positions,
                          std::vector<int>(indices.begin(), indices.end()));
    }
}

// handOverToPlayer undoes this and has to cover the same two things; whatever is switched off only
// here would stay off for the player.
void StartNewDay::holdPlayer() {
    setActive(DifferentSpritesAndButtons, false);
    if (playerController) playerController->setEnabled(false);
}

// Starts the sound and returns at once. The wait for it is kIntroLength in startGame.
void StartNewDay::playIntro() {
    callOn(soundEffects.get(), "soundEffects", "startClimbLadder");
}

// Both black images are faded, since either one left opaque could still cover the view.
void StartNewDay::fadeIn() {
    setActive(musicHolder, true);
    if (blackScreenStartTexture) blackScreenStartTexture->crossFadeAlpha(0, kFadeInLength, false);
    if (blackScreenTexture) blackScreenTexture->crossFadeAlpha(0, kFadeInLength, false);
}

void StartNewDay::handOverToPlayer() {
    if (playerController) playerController->setEnabled(true);
    setActive(DifferentSpritesAndButtons, true);
    if (fogOnOff) callOn(gameController.get(), "PowerOff", "turnShaderLightOFF");
    // Called in every game, with or without guests, so a scene that has no granpa with this
    // component logs a warning here.
    callOn(granpa.get(), "EnemyAIGrandpa", "UpdateGrandpaShader");
}

// A missing object, type or component is logged and the caller goes on. Without a target the
// message ends in "on"; with one the object's name follows in quotes.
void StartNewDay::callOn(Object* target, std::string_view type, std::string_view operation) {
    if (Component* c = gameComponent(target, type)) {
        reflect::callOperation(*c, operation, {});
        return;
    }
    log::warn("StartNewDay: no " + std::string(type) + " to call " + std::string(operation) +
              " on" + (target ? " \"" + target->name() + "\"" : std::string()));
}

// --- Every frame ----------------------------------------------------------------------

// In darker mode the holders of droppable objects keep a plain diffuse look, except the
// bars, whatever the power and light changes gave them.
void StartNewDay::fixDarkerModeShaders() {
    // Looked up once for the whole pass instead of once per object; when the type is not
    // registered, no object can match.
    const TypeInfo* droppable = reflect::find("HandObjectFalls");
    if (!droppable) return;
    for (const auto& o : scene().objects()) {
        // The droppable object only leads to its holder: the renderer changed below is the
        // parent's, not its own.
        if (!o->activeInHierarchy() || !o->get(*droppable)) continue;
        Transform* parent = o->transform().parent();
        if (!parent || nameHas(parent->object(), "Galler")) continue;
        if (auto* r = parent->object().get<MeshRenderer>()) giveShader(*r, 0, shaders::kDiffuse);
    }
}

// --- New day --------------------------------------------------------------------------

// Either the next day, when the player has health left, or the game over. The screen
// clears and 3.3 s after it begins to clear the player can move and the enemies wake.
Routine StartNewDay::newDay() {
    // Decided before anything else changes. The game over branch returns early, so it neither
    // clears the hunt flags nor wakes the enemies.
    if (playerHealthUsedUp()) {
        peer::write(fadeMusicHolder.get(), "playerGameOver", true);
        setActive(DifferentSpritesAndButtons, false);
        // In Practice only the caption is shown, over the black screen.
        if (!diffPractice && blackScreenTexture)
            blackScreenTexture->crossFadeAlpha(0, kNewDayFadeLength, false);
        if (auto* gameOver = gameController ? gameController->get<GameOverScene>() : nullptr)
            gameOver->StartGameOver();
        co_return;
    }
    setActive(DifferentSpritesAndButtons, false);
    // These are the flags HuntMusic registers, apart from playerGameOver. A new hunting enemy
    // needs its flag in this list, or the flag would stay raised into the next day.
    for (const char* flag : {"huntByBob", "huntByBuck", "huntByHexala", "huntByGranpa",
                             "huntByMomSpider", "playerCaught"})
        peer::write(fadeMusicHolder.get(), flag, false);
    setActive(Player, true);
    if (blackScreenTexture) blackScreenTexture->crossFadeAlpha(0, kNewDayFadeLength, false);
    co_await seconds(0.1f);
    // The agents are switched off 0.1 s into the fade, and the rest of the wait passes with the
    // enemies held.
    holdHouseEnemies();
    co_await seconds(3.2f);
    // From here on there is no wait, so buttons, dropping and movement come back in the same step
    // in which the enemies wake, and neither side gets a head start.
    setActive(DifferentSpritesAndButtons, true);
    peer::write(gameController.get(), "cantDrop", false);
    if (playerController) playerController->setEnabled(true);
    wakeHouseEnemies();
    if (CameraPivot) CameraPivot->transform().setLocalPosition(kCameraPivotWakePosition);
}

// Exactly 0 counts as used up. When Health does not come back as a float, h is null and the answer
// is false, so the next day starts and not the game over.
bool StartNewDay::playerHealthUsedUp() const {
    const Value health = peer::read(Player.get(), "Health");
    const float* h = health.as<float>();
    return h && *h <= 0;
}

void StartNewDay::holdHouseEnemies() {
    houseEnemy::setAgentEnabled(Bob.get(), false);
    houseEnemy::setAgentEnabled(Buck.get(), false);
    // Without the option the guests were never placed, so their agents are left alone;
    // wakeHouseEnemies stops at the same point.
    if (!haveGuest) return;
    houseEnemy::setAgentEnabled(hexala.get(), false);
    houseEnemy::setAgentEnabled(granpa.get(), false);
}

namespace {

// The flag for a player nearby has a different name on each enemy and is passed in; the other
// fields share their names. Clearing them keeps an enemy from starting the day with what it had
// noticed before.
void wake(const Ref<Object>& enemy, const char* playerNear) {
    houseEnemy::setAwake(enemy.get(), true);
    peer::write(enemy.get(), playerNear, false);
    peer::write(enemy.get(), "timer", 20.0f);
    peer::write(enemy.get(), "playerHiding", false);
}

} // namespace

void StartNewDay::wakeHouseEnemies() {
    wake(Bob, "playerNearBob");
    // The small b differs from playerNearBob above. The field is found by this string, so the
    // spelling can change only together with its registration.
    wake(Buck, "playerNearbuck");
    if (!haveGuest) return;
    wake(granpa, "playerNearGranpa");
    // The shot state is reset for granpa alone, so that a shot cut off by the day end does not
    // carry on into the new day.
    peer::write(granpa.get(), "shooting", false);
    peer::write(granpa.get(), "aiming", false);
    peer::write(granpa.get(), "afterShootTimer", 0.0f);
    peer::write(granpa.get(), "startAfterShootTimer", false);
    wake(hexala, "playerNearHexala");
}

// --- Registration ---------------------------------------------------------------------

static const auto reflectStartNewDay =
    Type<StartNewDay>("StartNewDay")
        .field("diff", &StartNewDay::diff)
        .field("diffPractice", &StartNewDay::diffPractice)
        .field("haveGuest", &StartNewDay::haveGuest)
        .field("visitor", &StartNewDay::visitor)
        .field("grampsShotgun", &StartNewDay::grampsShotgun)
        .field("mirror", &StartNewDay::mirror)
        .field("nightmare", &StartNewDay::nightmare)
        .field("fogOnOff", &StartNewDay::fogOnOff)
        .field("optimized", &StartNewDay::optimized)
        .field("outline", &StartNewDay::outline)
        .field("weaponRoom", &StartNewDay::weaponRoom)
        .field("newArea", &StartNewDay::newArea)
        .field("gameController", &StartNewDay::gameController)
        .field("Player", &StartNewDay::Player)
        .field("PlayerCam", &StartNewDay::PlayerCam)
        .field("CameraPivot", &StartNewDay::CameraPivot)
        .field("Bob", &StartNewDay::Bob)
        .field("Buck", &StartNewDay::Buck)
        .field("hexala", &StartNewDay::hexala)
        .field("granpa", &StartNewDay::granpa)
        .field("skalbagge", &StartNewDay::skalbagge)
        .field("spiderMom", &StartNewDay::spiderMom)
        .field("soundEffects", &StartNewDay::soundEffects)
        .field("handHoldObject", &StartNewDay::handHoldObject)
        .field("DifferentSpritesAndButtons", &StartNewDay::DifferentSpritesAndButtons)
        .field("blackScreenStartTexture", &StartNewDay::blackScreenStartTexture)
        .field("blackScreenTexture", &StartNewDay::blackScreenTexture)
        .field("musicHolder", &StartNewDay::musicHolder)
        .field("fadeMusicHolder", &StartNewDay::fadeMusicHolder)
        .field("playerController", &StartNewDay::playerController)
        .field("objectsPlace1", &StartNewDay::objectsPlace1)
        .field("objectsPlace2", &StartNewDay::objectsPlace2)
        .field("objectsPlace3", &StartNewDay::objectsPlace3)
        .field("objectsPlace4", &StartNewDay::objectsPlace4)
        .field("objectsPlace5", &StartNewDay::objectsPlace5)
        .field("objectsPlace6", &StartNewDay::objectsPlace6)
        .field("objDrawerPlace1_1", &StartNewDay::objDrawerPlace1_1)
        .field("objDrawerPlace1_2", &StartNewDay::objDrawerPlace1_2)
        .field("objDrawerPlace1_3", &StartNewDay::objDrawerPlace1_3)
        .field("objDrawerPlace2_1", &StartNewDay::objDrawerPlace2_1)
        .field("objDrawerPlace2_2", &StartNewDay::objDrawerPlace2_2)
        .field("objDrawerPlace2_3", &StartNewDay::objDrawerPlace2_3)
        .field("objDrawerPlace3_1", &StartNewDay::objDrawerPlace3_1)
        .field("objDrawerPlace3_2", &StartNewDay::objDrawerPlace3_2)
        .field("objDrawerPlace4_1", &StartNewDay::objDrawerPlace4_1)
        .field("objDrawerPlace4_2", &StartNewDay::objDrawerPlace4_2)
        .field("objDrawerPlace4_3", &StartNewDay::objDrawerPlace4_3)
        .field("objDrawerPlace4_4", &StartNewDay::objDrawerPlace4_4)
        .field("objDrawerPlace5_1", &StartNewDay::objDrawerPlace5_1)
        .field("objDrawerPlace5_2", &StartNewDay::objDrawerPlace5_2)
        .field("objDrawerPlace5_3", &StartNewDay::objDrawerPlace5_3)
        .field("objDrawerPlace6_1", &StartNewDay::objDrawerPlace6_1)
        .field("objDrawerPlace6_2", &StartNewDay::objDrawerPlace6_2)
        .field("safeCode", &StartNewDay::safeCode)
        .field("safeCode1SP", &StartNewDay::safeCode1SP)
        .field("safeCode2SP", &StartNewDay::safeCode2SP)
        .field("safeCode3SP", &StartNewDay::safeCode3SP)
        .field("safeCode4SP", &StartNewDay::safeCode4SP)
        .field("DotCode", &StartNewDay::DotCode)
        .field("DotCode1SP", &StartNewDay::DotCode1SP)
        .field("DotCode2SP", &StartNewDay::DotCode2SP)
        .field("DotCode3SP", &StartNewDay::DotCode3SP)
        .field("DotCode4SP", &StartNewDay::DotCode4SP)
        .field("ghostellaMask", &StartNewDay::ghostellaMask)
        .field("ghostellaMask1SP", &StartNewDay::ghostellaMask1SP)
        .field("ghostellaMask2SP", &StartNewDay::ghostellaMask2SP)
        .field("ghostellaMask3SP", &StartNewDay::ghostellaMask3SP)
        .field("ghostellaMask4SP", &StartNewDay::ghostellaMask4SP)
        .field("ammoPlace1", &StartNewDay::ammoPlace1)
        .field("ammoPlace2", &StartNewDay::ammoPlace2)
        .field("ammoPlace3", &StartNewDay::ammoPlace3)
        .field("AllaLaserTrap", &StartNewDay::AllaLaserTrap)
        .field("AllaMovementDecs", &StartNewDay::AllaMovementDecs)
        .field("AllaSpringTrap", &StartNewDay::AllaSpringTrap)
        .field("entranceDoorLight", &StartNewDay::entranceDoorLight)
        .field("extraDynamite1", &StartNewDay::extraDynamite1)
        .field("extraDynamite2", &StartNewDay::extraDynamite2)
        .field("extraDynamite3", &StartNewDay::extraDynamite3)
        .field("extraDynamite4", &StartNewDay::extraDynamite4)
        .field("knarrPoint", &StartNewDay::knarrPoint)
        .field("knarrPointExtreme", &StartNewDay::knarrPointExtreme)
        .field("carGuest", &StartNewDay::carGuest)
        .field("sleepingGranpa", &StartNewDay::sleepingGranpa)
        .field("CCTV", &StartNewDay::CCTV)
        .field("AllaMoonLight", &StartNewDay::AllaMoonLight)
        .field("PrisonLight", &StartNewDay::PrisonLight)
        .field("kitchenFurniture", &StartNewDay::kitchenFurniture)
        .field("wr", &StartNewDay::wr)
        .field("kitchenFurnitureWR", &StartNewDay::kitchenFurnitureWR)
        .field("grotta", &StartNewDay::grotta)
        .field("newAreaObj", &StartNewDay::newAreaObj)
        .field("grottaNew", &StartNewDay::grottaNew)
        .field("MobileGraphics", &StartNewDay::MobileGraphics)
        .field("BobStartPos1", &StartNewDay::BobStartPos1)
        .field("BobStartPos2", &StartNewDay::BobStartPos2)
        .field("BobStartPos3", &StartNewDay::BobStartPos3)
        .field("BobStartPos4", &StartNewDay::BobStartPos4)
        .field("BuckStartPos1", &StartNewDay::BuckStartPos1)
        .field("BuckStartPos2", &StartNewDay::BuckStartPos2)
        .field("BuckStartPos3", &StartNewDay::BuckStartPos3)
        .field("BuckStartPos4", &StartNewDay::BuckStartPos4)
        .field("hexalaStartPos1", &StartNewDay::hexalaStartPos1)
        .field("hexalaStartPos2", &StartNewDay::hexalaStartPos2)
        .field("hexalaStartPos3", &StartNewDay::hexalaStartPos3)
        .field("hexalaStartPos4", &StartNewDay::hexalaStartPos4)
        .field("granpaStartPos1", &StartNewDay::granpaStartPos1)
        .field("granpaStartPos2", &StartNewDay::granpaStartPos2)
        .field("granpaStartPos3", &StartNewDay::granpaStartPos3)
        .field("granpaStartPos4", &StartNewDay::granpaStartPos4)
        .field("RandomObjectsStart", &StartNewDay::RandomObjectsStart)
        .field("RandomPlaceObjects", &StartNewDay::RandomPlaceObjects)
        .field("RandomPlaceSafeCode", &StartNewDay::RandomPlaceSafeCode)
        .field("RandomPlaceDotCode", &StartNewDay::RandomPlaceDotCode)
        .field("RandomPlaceGhostellaMask", &StartNewDay::RandomPlaceGhostellaMask)
        .field("RandomPlaceAmmo", &StartNewDay::RandomPlaceAmmo)
        .field("RandomStartBob", &StartNewDay::RandomStartBob)
        .field("RandomStartBuck", &StartNewDay::RandomStartBuck)
        .field("RandomStarthexala", &StartNewDay::RandomStarthexala)
        .field("RandomStartgranpa", &StartNewDay::RandomStartgranpa)
        .op("newDay", &StartNewDay::newDay);

// The rest of the game finds this component's object by its name.
static const auto contractStartNewDay = Contract<StartNewDay>().objects({"GameController"});

} // namespace creak
