#include "HuntFixtures.h"

#include "enemies/EnemyAIBob.h"
#include "enemies/EnemyAIBuck.h"
#include "enemies/EnemyHearObjectCheck.h"
#include "enemies/ObjectNoise.h"
#include "game_flow/StartNewDay.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflect/Registry.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>

namespace creak::test {

namespace {

// One list serves twice: it fills the clip names of both enemies and, in the yard, the library
// those names are looked up in. A clip added here therefore reaches both.
constexpr const char* kClips[]{"idle",    "Walk",        "Look",  "Hit",
                               "Attack1", "Attack1_Hit", "Kaffe", "BuckSitShit"};
constexpr const char* kDoorClips[]{"HouseDoorOpen", "HouseDoorLocked", "GallerDoorOpen",
                                   "LockerDoorOpen", "soprumsDoorOpen"};

// Sets up what both enemies share and returns the concrete type, so the caller can go on to fields
// that only Bob or Buck has. The ray and the eye are children of the body and so move and turn
// with it.
template <class T> T& houseEnemy(Scene& s, T& ai, const char* eyeName, glm::vec3 at) {
    Object& body = ai.object();
    body.transform().setPosition(at);
    auto* agent = body.add<NavMeshAgent>();
    auto* anim = body.add<Animation>();
    anim->clips.assign(std::begin(kClips), std::end(kClips));
    anim->clip = "idle";
    Object& doorRay = s.create("DoorRay", &body.transform());
    doorRay.transform().setLocalPosition({0, 1, 0.3f});
    ai.doorRay = doorRay;
    Object& eye = s.create(eyeName, &body.transform());
    eye.transform().setLocalPosition({0, 1.6f, 0});
    ai.navComponent = agent;
    ai.eye = eye;
    // The same object serves as the eye and as the turning ray, so moving one moves the other.
    ai.RotateRay = eye;
    ai.animationHolder = body;
    ai.walkSpeed = 3;
    // The tests put the player 2 units away for a catch and 6 away for a sighting without one;
    // changing this distance changes what those positions mean.
    ai.attackDistance = 3;
    return ai;
}

// For objects that start out of sight. Tests can then tell from the active flag whether the enemy
// has shown them.
Object& hidden(Scene& s, const std::string& name, Transform* parent = nullptr) {
    Object& o = s.create(name, parent);
    o.setActive(false);
    return o;
}

// The parts of the player's ragdoll its spawn reaches by first children.
Object& playerRagdollTemplate(Scene& s) {
    // Each level has a single child, so following first children and following the path
    // Pelvis/Chest/Head/Face/FlashlightTarget lead to the same objects. A sibling added in front
    // would break the first way but not the second.
    Object& root = s.createTemplate("PlayerRagdoll");
    Object& pelvis = s.createTemplate("Pelvis", &root.transform());
    Object& chest = s.createTemplate("Chest", &pelvis.transform());
    // The chest's part takes the push and the head's part the torque, so the catch test can read
    // the two apart.
    chest.add<TestRagdollPart>();
    Object& head = s.createTemplate("Head", &chest.transform());
    head.add<TestRagdollPart>();
    Object& face = s.createTemplate("Face", &head.transform());
    s.createTemplate("FlashlightTarget", &face.transform());
    return root;
}

// The head held in a resident's hand, and where its catch leaves the player.
void holdHead(Scene& s, HouseResidentAI& ai, const std::string& who, Object& ragdoll) {
    // Must run after the enemy exists and before the toilet is built, which finds Buck's hand as
    // the parent of the head made here.
    Object& hand = s.create(who + "Hand", &ai.transform());
    hand.transform().setLocalPosition({0.4f, 1.3f, 0.4f});
    ai.playerHeadHand = hidden(s, who + "Head", &hand.transform());
    s.create(who + "HeadAnchor", &ai.playerHeadHand->transform());
    // Both enemies share one template. That works because a catch spawns a clone of it and the
    // tests look for the clone by name.
    ai.playerRagdoll = ragdoll;
    ai.playerRagdollSpawnPoint = s.create(who + "RagdollSpot", &ai.transform());
    // One unit in front of the enemy and tied to it, so the spot turns along with the enemy.
    ai.playerRagdollSpawnPoint->transform().setLocalPosition({0, 0, 1});
    ai.playerCaptureSound = hidden(s, who + "CaptureSound", &ai.transform());
    ai.playerCaptureSound->add<TestCaptureSound>();
}

// Expects BobBody to be set already, as it adds a renderer to it.
void coffeeTable(Scene& s, EnemyAIBob& bob) {
    Object& cup = s.create("CoffeeCup");
    // Index 4 is the coffee waypoint of the tests. The cup stands a little above and beside it, so
    // Bob can reach the waypoint itself.
    cup.transform().setPosition(waypointPosition(4) + glm::vec3(0, 0.8f, 0.5f));
    bob.Kaffekopp = cup;
    bob.Kaffe = s.create("Coffee", &cup.transform());
    // A greenish colour far from the brown the poison test expects, so the change shows.
    bob.Kaffe->add<MeshRenderer>()->setColor(Color(0.3f, 0.6f, 0.1f));
    bob.KaffekoppBobHand = hidden(s, "BobsCup", &bob.transform());
    bob.Ragdoll = s.createTemplate("BobParentPosionRagdoll");
    bob.BobBody->add<MeshRenderer>();
    // Four different images, one for each mix of normal or poisoned and plain or nightmare, so a
    // test can tell from the texture alone which one was chosen.
    bob.normalTexture = "textures/wood_floor.png";
    bob.normalTextureNM = "textures/wallpaper.png";
    bob.poisonTexture = "textures/grass.png";
    bob.poisonTextureNM = "textures/gravel.png";
    Ref<Object>* texts[]{&bob.bobGoneNormalText, &bob.bobGoneEasyText, &bob.bobGoneHardText,
                         &bob.bobGoneExtremeText};
    // The names match the fields in the same order, and the poison test compares them with its
    // table. The two arrays must stay in step.
    const char* names[]{"bobGoneNormalText", "bobGoneEasyText", "bobGoneHardText",
                        "bobGoneExtremeText"};
    for (int i = 0; i < 4; ++i)
        *texts[i] = hidden(s, names[i]);
}

// Index 3 is the toilet waypoint of the tests. The seat is shifted by 0.1 and turned by 90
// degrees, so its pose is not the waypoint's.
void toilet(Scene& s, EnemyAIBuck& buck) {
    Object& seat = s.create("ToiletSeat");
    seat.transform().setPosition(waypointPosition(3) + glm::vec3(0.1f, 0, 0.1f));
    seat.transform().setRotation(eulerToQuat({0, 90, 0}));
    buck.buckShitPosition = seat;
    // The hand is reached through the head's parent, so the sparks and the sparking head hang
    // beside the ordinary head and move with the same hand.
    buck.electric = hidden(s, "BuckSparks", buck.playerHeadHand->transform().parent());
    buck.playerHeadHandElectric =
        hidden(s, "BuckSparkingHead", buck.playerHeadHand->transform().parent());
}

void buildHuntYard(Scene& s) {
    s.service<Navigation>().setCache({});
    // Leaves the door layer out of navigation. Doors and the player are on that layer, so their
    // boxes don't cut into the walkable floor.
    s.service<Navigation>().setLayerMask(~layers::maskOf(kDoorLayer));
    // Door clips play once and stop, while the enemies' clips loop until another one is started.
    for (const char* clip : kDoorClips)
        s.service<AnimationSystem>().library().add(AnimationClip{clip, 1, WrapMode::Once});
    for (const char* clip : kClips)
        s.service<AnimationSystem>().library().add(AnimationClip{clip, 1, WrapMode::Loop});
    Object& floor = s.create("Floor");
    // The box is 0.3 high with its centre at -0.15, so its top is at height 0, where the
    // waypoints, the player and the enemies stand. It reaches 20 units each way.
    floor.transform().setPosition({0, -0.15f, 0});
    floor.add<BoxCollider>()->size = {40, 0.3f, 40};
    floor.setTag("floor");

    std::vector<Ref<Object>> waypoints;
    for (int i = 0; i < kWaypoints; ++i) {
        // Names count from 1 and indices from 0: index 4, the coffee table, is called Waypoint5.
        Object& w = s.create("Waypoint" + std::to_string(i + 1));
        w.transform().setPosition(waypointPosition(i));
        waypoints.emplace_back(w);
    }

    Object& controller = s.create("GameController");
    auto* game = controller.add<StartNewDay>();
    // Switched off so that it serves as a holder of the difficulty settings, which the tests write
    // directly.
    game->setEnabled(false);
    game->gameController = controller;
    controller.add<EnemyHearObjectCheck>()->gameController = controller;
    controller.add<TestInventory>();
    controller.add<TestExits>();
    Object& sounds = s.create("PlayerSounds");
    sounds.add<TestPlayerSounds>();
    Object& crouch = s.create("CrouchButton");
    crouch.add<TestCrouch>();

    Object& player = s.create("Player");
    player.setTag("Player");
    // Far from both enemies, 16 units from Bob and about 18 from Buck, so no catch can start until
    // a test moves the player.
    player.transform().setPosition({0, 0, -16});
    player.add<TestTakeFlags>();
    player.add<TestPlayerLife>();
    player.setLayer(kDoorLayer);
    auto* body = player.add<BoxCollider>();
    body->size = {0.8f, 1.8f, 0.8f};
    // Half the height of 1.8, which puts the bottom of the box on the floor.
    body->center = {0, 0.9f, 0};
    Object& playerPos = s.create("PlayerPos", &player.transform());
    // The same height as the enemies' eyes. It is also where a caught player's head is taken from.
    playerPos.transform().setLocalPosition({0, 1.6f, 0});

    Object& music = s.create("HuntMusicHolder");
    music.add<TestHuntMusic>();

    auto& bob = houseEnemy(s, *s.create("Bob").add<EnemyAIBob>(), "BobEye", {0, 0, 0});
    auto& buck = houseEnemy(s, *s.create("Buck").add<EnemyAIBuck>(), "BuckEye", {8, 0, 0});
    // Runs after both enemies are made, because each one is given a reference to Bob and to Buck.
    // The casts give the list a single element type.
    for (HouseEnemyAI* ai : {static_cast<HouseEnemyAI*>(&bob), static_cast<HouseEnemyAI*>(&buck)}) {
        ai->gameController = controller;
        // Two separate fields whose names differ only in the case of the first letter; both must
        // be set.
        ai->player = player;
        ai->Player = player;
        ai->playerPos = playerPos;
        // Both enemies get the waypoints in the same order, so an index means the same place for
        // either of them.
        ai->nav = waypoints;
        ai->bob = bob.object();
        ai->buck = buck.object();
        ai->huntMusicHolder = music;
        ai->playerSounds = sounds;
        ai->playerHukaKnapp = crouch;
    }
    Object& ragdoll = s.createTemplate("BobParentRagdoll");
    ragdoll.add<TestRagdollFade>();
    bob.forceRagdoll = ragdoll;
    bob.disaper = s.create("BobBody", &bob.transform());
    // Both fields name one object, so hiding it through one hides it for the other as well.
    bob.BobBody = bob.disaper;
    Object& playerRagdoll = playerRagdollTemplate(s);
    // From here the order matters: the heads come before the toilet, and Bob's body before the
    // coffee table.
    holdHead(s, bob, "Bob", playerRagdoll);
    holdHead(s, buck, "Buck", playerRagdoll);
    coffeeTable(s, bob);
    toilet(s, buck);
    Ref<Object>* texts[]{&bob.goneNormalShotText, &bob.goneEasyShotText, &bob.goneHardShotText,
                         &bob.goneExtremeShotText, &bob.goneImpossibleShotText};
    const char* names[]{"bobGoneNormalShotText", "bobGoneEasyShotText", "bobGoneHardShotText",
                        "bobGoneExtremeShotText", "bobGoneImpossibleShotText"};
    // Made by hand as inactive objects, one for each text shown when Bob is shot; the texts for
    // the poison are made with the coffee table.
    for (int i = 0; i < 5; ++i) {
        *texts[i] = s.create(names[i]);
        (*texts[i])->setActive(false);
    }
    game->Bob = bob.object();
    game->Buck = buck.object();

    // A template for the marker a noise leaves behind, tagged so that it can be found by its tag.
    Object& marker = s.createTemplate("TempNavObjects");
    marker.setTag("noiseobject");
    auto* spot = s.create("NoiseSpot").add<TestNoiseSpot>();
    spot->gameController = controller;
    spot->spawnObject = marker;
}

} // namespace

// Spreads the waypoints evenly on a circle around the origin. Index 0 has angle 0 and lies at (0,
// 0, kWaypointRing); higher indices turn from +z toward +x. An index of kWaypoints would come
// round to the first place again.
glm::vec3 waypointPosition(int index) {
    const float a = float(index) * 2 * float(M_PI) / kWaypoints;
    return {kWaypointRing * std::sin(a), 0, kWaypointRing * std::cos(a)};
}

// Turns a flag raised by an enemy into a count and lowers it, so one raise counts once. A flag
// raised twice between two updates still adds one, and one raised again in a later frame adds
// another.
void TestTakeFlags::update() {
    if (bobTakePlayer) ++bobTakes;
    if (buckTakePlayer) ++buckTakes;
    bobTakePlayer = buckTakePlayer = false;
}

// The noise is first filled from the controller and then given this spot's position and marker.
// The order matters, since the first line replaces the whole record.
void TestNoiseSpot::makeNoise() {
    ObjectNoise noise = ObjectNoise::from(gameController.get());
    noise.position = transform().position();
    noise.spawnObject = spawnObject.get();
    raiseObjectNoise(scene(), noise);
}

// Being on the door layer keeps the door out of the yard's navigation, so an enemy's path can lead
// through it. The tag is left to the caller, and the clip names are those the yard has put in the
// library.
Object& addDoor(Scene& s, const char* tag, glm::vec3 at) {
    Object& door = s.create("Door");
    door.setTag(tag);
    door.setLayer(kDoorLayer);
    door.transform().setPosition(at);
    door.add<BoxCollider>()->size = {4, 2.5f, 0.2f};
    door.add<Animation>()->clips.assign(std::begin(kDoorClips), std::end(kDoorClips));
    return door;
}

// Must be called on each new engine before the yard is loaded. Nothing is built yet at this point.
void registerHuntFixtures(Engine& engine) {
    engine.scenes().add(kHuntYard, buildHuntYard);
}

namespace {

// These constants exist for what their construction does: it registers the type while the program
// starts, before a test runs. The strings are looked up at run time, so a misspelt one still
// compiles and the lookup fails later.
const auto reflectTakeFlags = Type<TestTakeFlags>("TestTakeFlags")
                                  .field("bobTakePlayer", &TestTakeFlags::bobTakePlayer)
                                  .field("buckTakePlayer", &TestTakeFlags::buckTakePlayer)
                                  .field("hexalaTakePlayer", &TestTakeFlags::hexalaTakePlayer)
                                  .field("granpaTakePlayer", &TestTakeFlags::granpaTakePlayer)
                                  .field("bobTakes", &TestTakeFlags::bobTakes)
                                  .field("buckTakes", &TestTakeFlags::buckTakes)
                                  .field("followed", &TestTakeFlags::followed)
                                  .op("flashlightFollow", &TestTakeFlags::flashlightFollow);

// The operation is how a catch takes health by name, and the field is what the test reads back,
// 100 before the ragdoll and 80 after it.
const auto reflectPlayerLife = Type<TestPlayerLife>("TestPlayerLife")
                                   .field("Health", &TestPlayerLife::Health)
                                   .op("SubtractLifeline", &TestPlayerLife::SubtractLifeline);

// The operations are called by name and the counters show how often, which lets a test tell a
// silent catch from one with a hit sound.
const auto reflectPlayerSounds =
    Type<TestPlayerSounds>("TestPlayerSounds")
        .field("hits", &TestPlayerSounds::hits)
        .field("nightmareCaught", &TestPlayerSounds::nightmareCaught)
        .op("playerGetHit", &TestPlayerSounds::playerGetHit)
        .op("playerCaughtNightmare", &TestPlayerSounds::playerCaughtNightmare);

const auto reflectCrouch = Type<TestCrouch>("TestCrouch")
                               .field("standUps", &TestCrouch::standUps)
                               .field("smooth", &TestCrouch::smooth)
                               .field("sound", &TestCrouch::sound)
                               .op("standUp", &TestCrouch::standUp);

// Has fields but no operation: the push is written into them and stays there to be compared.
const auto reflectRagdollPart = Type<TestRagdollPart>("TestRagdollPart")
                                    .field("dir", &TestRagdollPart::dir)
                                    .field("force", &TestRagdollPart::force)
                                    .field("torque", &TestRagdollPart::torque);

const auto reflectCaptureSound =
    Type<TestCaptureSound>("TestCaptureSound").field("volume", &TestCaptureSound::volume);

// Decides in the poison test whether Bob's fall is shown, so it has to be readable under this
// exact name.
const auto reflectExits = Type<TestExits>("TestExits").field("playerWon", &TestExits::playerWon);

const auto reflectNoiseSpot = Type<TestNoiseSpot>("TestNoiseSpot")
                                  .field("gameController", &TestNoiseSpot::gameController)
                                  .field("spawnObject", &TestNoiseSpot::spawnObject)
                                  .op("makeNoise", &TestNoiseSpot::makeNoise);

const auto reflectRagdollFade = Type<TestRagdollFade>("TestRagdollFade")
                                    .field("addForce", &TestRagdollFade::addForce)
                                    .field("addForceGrandpa", &TestRagdollFade::addForceGrandpa);

// The mask flag is set by tests before the enemies look at it, while the operation lets them ask
// for an inventory check.
const auto reflectInventory = Type<TestInventory>("TestInventory")
                                  .field("ghostellaMaskOn", &TestInventory::ghostellaMaskOn)
                                  .field("cantDrop", &TestInventory::cantDrop)
                                  .field("checks", &TestInventory::checks)
                                  .op("CheckInventory", &TestInventory::CheckInventory);

const auto reflectHuntMusic = Type<TestHuntMusic>("TestHuntMusic")
                                  .field("huntByBob", &TestHuntMusic::huntByBob)
                                  .field("huntByBuck", &TestHuntMusic::huntByBuck);

} // namespace

} // namespace creak::test
