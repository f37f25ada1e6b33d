/*
 * Builds a compact level in code for tests of the day cycle and registers it with the engine under
 * the name DayCycle, next to a minimal Menu scene. The level joins the game's own components, such
 * as StartNewDay, EndDay and GameOverScene, with simple test components that are registered for
 * reflection here. buildDayCycle creates the objects first and then fills in the references
 * between them. The order matters: the enemies are created into EndDay's references, and the other
 * components copy them from there.
 */
#include "DayCycleFixtures.h"

#include "game_flow/DayStartTrigger.h"
#include "game_flow/EndDay.h"
#include "game_flow/GameOverScene.h"
#include "game_flow/StartNewDay.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "player/LexFirstPersonController.h"
#include "player/handObjectMoves.h"
#include "player/playerCaught.h"

#include <string>

namespace creak::test {

namespace {

// The strings repeat the members' exact spelling, playerNearbuck with its small b included.
// Renaming a member does not change its string, and lookups by name go by the string.
const auto reflectEnemy = Type<TestHouseEnemy>("TestHouseEnemy")
                              .field("playerGetCaught", &TestHouseEnemy::playerGetCaught)
                              .field("huntPlayer", &TestHouseEnemy::huntPlayer)
                              .field("seePlayer", &TestHouseEnemy::seePlayer)
                              .field("ragdollSpawn", &TestHouseEnemy::ragdollSpawn)
                              .field("hitByGun", &TestHouseEnemy::hitByGun)
                              .field("bobIsFollow", &TestHouseEnemy::bobIsFollow)
                              .field("buckIsFollow", &TestHouseEnemy::buckIsFollow)
                              .field("waypointStop", &TestHouseEnemy::waypointStop)
                              .field("timer", &TestHouseEnemy::timer)
                              .field("number", &TestHouseEnemy::number)
                              .field("attackDistance", &TestHouseEnemy::attackDistance)
                              .field("playerHiding", &TestHouseEnemy::playerHiding)
                              .field("playerNearBob", &TestHouseEnemy::playerNearBob)
                              .field("playerNearbuck", &TestHouseEnemy::playerNearbuck)
                              .field("playerNearHexala", &TestHouseEnemy::playerNearHexala)
                              .field("playerNearGranpa", &TestHouseEnemy::playerNearGranpa)
                              .field("haveSomethingInHand", &TestHouseEnemy::haveSomethingInHand)
                              .field("shooting", &TestHouseEnemy::shooting)
                              .field("newNavCalls", &TestHouseEnemy::newNavCalls)
                              .field("skinRestores", &TestHouseEnemy::skinRestores)
                              .field("shotgunPickUps", &TestHouseEnemy::shotgunPickUps)
                              .op("newNav", &TestHouseEnemy::newNav)
                              .op("restoreBodyTexture", &TestHouseEnemy::restoreBodyTexture)
                              .op("PickUpShotgun", &TestHouseEnemy::PickUpShotgun);

// Offers four operations that can be called by name, alongside fields that can be read the same
// way, so neither the caller nor a test needs this type's header for that.
const auto reflectPeers = Type<TestControllerPeers>("TestControllerPeers")
                              .field("cantDrop", &TestControllerPeers::cantDrop)
                              .field("playerDead", &TestControllerPeers::playerDead)
                              .field("doorResets", &TestControllerPeers::doorResets)
                              .field("noiseCleanUps", &TestControllerPeers::noiseCleanUps)
                              .field("shotgunRemovals", &TestControllerPeers::shotgunRemovals)
                              .field("cageKeyRemovals", &TestControllerPeers::cageKeyRemovals)
                              .op("reser", &TestControllerPeers::reser)
                              .op("CleanTempNav", &TestControllerPeers::CleanTempNav)
                              .op("removeShotgun", &TestControllerPeers::removeShotgun)
                              .op("removeBurKey", &TestControllerPeers::removeBurKey);

const auto reflectMusic = Type<TestHuntMusic>("TestHuntMusic")
                              .field("playerCaught", &TestHuntMusic::playerCaught)
                              .field("playerGameOver", &TestHuntMusic::playerGameOver)
                              .field("huntByBob", &TestHuntMusic::huntByBob);

// Reser has a capital R here, whereas TestControllerPeers registers reser; each name belongs to
// its own type.
const auto reflectSpider = Type<TestSpider>("TestSpider")
                               .field("resets", &TestSpider::resets)
                               .op("Reser", &TestSpider::Reser);

const auto reflectMotor =
    Type<TestHeadMotor>("TestHeadMotor").field("weight", &TestHeadMotor::weight);

const auto reflectPause =
    Type<TestPauseMenu>("TestPauseMenu").field("resumeTimeScale", &TestPauseMenu::resumeTimeScale);

// Distance from the player's origin down to the bottom of the capsule: half the height minus the
// centre's offset, 2.55 / 2 - 0.52 = 0.755.
constexpr float kFeetBelowOrigin = 0.755f;

// Shortens object creation while a scene is being built. It only refers to the scene, so it must
// not outlive it.
struct Builder {
    Scene& s;

    // Without a parent the object becomes a root. Passing false for active creates objects that
    // start switched off.
    Object& make(const std::string& name, Transform* parent = nullptr, bool active = true) {
        Object& o = s.create(name, parent);
        o.setActive(active);
        return o;
    }
    // A spot where a standing player's body origin would be, at (x, 0, z).
    Ref<Object> spot(const std::string& name, float x, float z = 0, float yaw = 0) {
        Object& o = make(name);
        // The extra 0.01 keeps the capsule just above the floor at y = 0, so a player placed here
        // does not start out touching it. The origin ends up at 0.765.
        o.transform().setPosition({x, kFeetBelowOrigin + 0.01f, z});
        o.transform().setEulerAngles({0, yaw, 0});
        return o.ref();
    }
};

void buildDayCycle(Scene& s) {
    Builder b{s};
    Object& floor = b.make("Floor");
    floor.setTag("floor");
    // A unit box centred at -0.5 has its top face at y = 0, the ground level that the heights of
    // the spots are worked out from.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.transform().setLocalScale({200, 1, 200});
    floor.add<BoxCollider>();

    Object& canvas = b.make("Canvas");
    canvas.add<Canvas>();
    Object& controls = b.make("DifferentSpritesAndButtons", &canvas.transform());
    // The same image is given to StartNewDay, EndDay and GameOverScene further down, so all three
    // act on one black screen.
    Image* black = b.make("blackScreenTexture", &canvas.transform()).add<Image>();
    Object& caption = b.make("GameOverText", &canvas.transform(), false);
    b.make("PauseMenu", &canvas.transform()).add<TestPauseMenu>();

    // The day's start, its end, the game over and the test peers sit on one object, so a single
    // gameController reference leads to all of them.
    Object& controller = b.make("GameController");
    auto* game = controller.add<StartNewDay>();
    auto* dayEnd = controller.add<EndDay>();
    auto* gameOver = controller.add<GameOverScene>();
    controller.add<TestControllerPeers>();
    Object& music = b.make("HuntMusicHolder");
    music.add<TestHuntMusic>();

    Object& player = b.make("Player");
    player.setTag("Player");
    // Uses the same height as the spots, with the feet 0.01 above the floor.
    player.transform().setPosition({0, kFeetBelowOrigin + 0.01f, -10});
    auto* capsule = player.add<CharacterController>();
    // Height and centre determine kFeetBelowOrigin; change either one and that constant must
    // change too, or spawned players would hang in the air or sink into the floor.
    capsule->height = 2.55f;
    capsule->radius = 0.4f;
    capsule->center = {0, 0.52f, 0};
    auto* body = player.add<LexFirstPersonController>();
    body->controller = capsule;
    body->player = player.ref();
    body->gameController = controller.ref();
    auto* caught = player.add<playerCaught>();
    Object& pivot = b.make("CameraPivot", &player.transform());
    // The camera has no offset of its own, so its world height is 0.765 + 1.356 = 2.121.
    pivot.transform().setLocalPosition({0, 1.356f, 0});
    Object& camera = b.make("PlayerCam", &pivot.transform());
    camera.add<Camera>();
    body->CameraPivot = pivot.ref();
    body->playerCamera = camera.ref();
    // A root object and not a child of the camera; it is tied to the camera only through goFollow.
    Object& hand = b.make("flashlightHand");
    // Reads the camera's world position, so player and pivot must already be in place. The hand
    // starts at (0.3, 1.921, -9.6).
    hand.transform().setPosition(camera.transform().position() + glm::vec3(0.3f, -0.2f, 0.4f));
    hand.add<handObjectMoves>()->goFollow = camera.ref();

    caught->player = player.ref();
    caught->gameController = controller.ref();
    caught->DifferentSpritesAndButtons = controls.ref();
    caught->HuntMusicHolder = music.ref();
    caught->MainCam = camera.ref();
    caught->flashlightHand = hand.ref();
    caught->speed = 4;
    // The two see points lie 5 to either side of the player's start, at the same z of -10.
    caught->HexalaSeePoint = b.spot("HexalaSeePoint", 5, -10);
    caught->GrandpaSeePoint = b.spot("GrandpaSeePoint", -5, -10);

    // The references are set by hand from here on, because these objects are built in code and
    // have no scene file to fill them.
    game->gameController = controller.ref();
    game->Player = player.ref();
    game->PlayerCam = camera.ref();
    game->CameraPivot = pivot.ref();
    game->playerController = body;
    game->DifferentSpritesAndButtons = controls.ref();
    game->blackScreenTexture = black;
    game->fadeMusicHolder = music.ref();

    dayEnd->gameController = controller.ref();
    dayEnd->DifferentSpritesAndButtons = controls.ref();
    dayEnd->blackScreenTexture = black;
    dayEnd->Player = player.ref();
    dayEnd->CameraPivot = pivot.ref();
    dayEnd->playerCam = camera.ref();
    dayEnd->flashlightHand = hand.ref();
    dayEnd->HuntMusicHolder = music.ref();
    // A yaw of 90 turns +z to +x, so each of the three spawn points looks towards the middle of
    // the floor: from x = -20 along +x, from z = 30 along -z and from x = 20 along -x.
    dayEnd->PlayerSpawnPosition_1 = b.spot("PlayerSpawnPosition_1", -20, 0, 90);
    dayEnd->PlayerSpawnPosition_2 = b.spot("PlayerSpawnPosition_2", 0, 30, 180);
    dayEnd->PlayerSpawnPosition_3 = b.spot("PlayerSpawnPosition_3", 20, 0, -90);
    Object& cage = b.make("Cage");
    Object& cageDoor = b.make("burDoor", &cage.transform());
    cageDoor.setTag("burdooropen");
    dayEnd->burDoor = cageDoor.ref();
    // Starts inactive, as does playerBurTrigger below, so name lookups miss both until something
    // activates them.
    dayEnd->burKeyBuck = b.make("burKeyBuck", nullptr, false).ref();
    dayEnd->playerBurTrigger = b.make("playerBurTrigger", &cage.transform(), false).ref();
    dayEnd->BurkKlockaCellar = b.make("BurkKlockaCellar").ref();
    // A template is never found by name and its components do not run. Its tag passes to the
    // copies, so a spawned key can be found by tag while this one cannot.
    Object& key = s.createTemplate("cageKey");
    key.setTag("burkey");
    dayEnd->cageKeySpawn = key.ref();
    dayEnd->cageKeySpawnPos = b.spot("cageKeySpawnPos", 40, 40);

    // Creates one enemy with its end-of-day spot and its head, and writes the three handles into
    // the references passed in. The names of the spot and the head are built from the enemy's
    // name, as in BobStartPos1 and boneControllerBob.
    const auto enemy = [&](const std::string& name, Ref<Object>& ref, Ref<Object>& endSpot,
                           Ref<Object>& motor, float x) {
        Object& o = b.make(name);
        // Enemies begin at z = 50 and their spots lie at z = 60 with a yaw of 45, so both a move
        // and a turn can be seen.
        o.transform().setPosition({x, 0, 50});
        o.add<TestHouseEnemy>();
        ref = o.ref();
        endSpot = b.spot(name + "StartPos1", x, 60, 45);
        Object& head = b.make("boneController" + name, &o.transform());
        head.add<TestHeadMotor>();
        motor = head.ref();
    };
    // The x values are 10 apart, so no two enemies or spots share a place. hexala and granpa are
    // lower case in the object names as well.
    enemy("Bob", dayEnd->Bob, dayEnd->BobStartPos1, dayEnd->boneControllerBob, 10);
    enemy("Buck", dayEnd->Buck, dayEnd->BuckStartPos1, dayEnd->boneControllerBuck, 20);
    enemy("hexala", dayEnd->hexala, dayEnd->hexalaStartPos1, dayEnd->boneControllerHexala, 30);
    enemy("granpa", dayEnd->granpa, dayEnd->granpaStartPos1, dayEnd->boneControllerGranpa, 40);
    // The assignments run from right to left and copy the reference held by dayEnd, so they must
    // come after the enemy calls. GameOverScene spells two of its members Hexala and Grandpa.
    game->Bob = caught->bob = gameOver->Bob = dayEnd->Bob;
    game->Buck = caught->buck = gameOver->Buck = dayEnd->Buck;
    game->hexala = caught->hexala = gameOver->Hexala = dayEnd->hexala;
    game->granpa = caught->granpa = gameOver->Grandpa = dayEnd->granpa;
    Object& spider = b.make("spiderMom");
    spider.add<TestSpider>();
    game->spiderMom = spider.ref();

    Object& triggers = b.make("FirstDayStartTriggers");
    for (int i = 1; i <= 2; ++i) {
        Object& t = b.make("DayStartTrigger" + std::to_string(i), &triggers.transform());
        // Gives x = -3 and x = 3. With a width of 4, unit boxes cover -5 to -1 and 1 to 5, leaving
        // a gap of 2 in the middle, and reach from the floor up to y = 2. The player's start at z
        // = -10 is outside both.
        t.transform().setPosition({i * 6.0f - 9, 1, 0});
        t.transform().setLocalScale({4, 2, 4});
        t.add<BoxCollider>()->isTrigger = true;
        auto* trigger = t.add<DayStartTrigger>();
        // Both triggers get all four enemies, so it makes no difference to these links which one
        // is entered.
        trigger->Bob = dayEnd->Bob;
        trigger->Buck = dayEnd->Buck;
        trigger->hexala = dayEnd->hexala;
        trigger->granpa = dayEnd->granpa;
    }

    gameOver->GameController = controller.ref();
    gameOver->GameOverText = caption.ref();
    gameOver->BlackScreen = black;
    // All three scenes start inactive. This has to run before the head holder is made, because
    // Scene2 is its parent.
    for (Ref<Object>* set : {&gameOver->Scene1, &gameOver->Scene2, &gameOver->Scene3}) {
        const int n = static_cast<int>(set - &gameOver->Scene1) + 1;
        *set = b.make("Scene" + std::to_string(n), nullptr, false).ref();
    }
    Object& headHolder = b.make("PlayerHeadHolder", &gameOver->Scene2->transform());
    b.make("PlayerHead", &headHolder.transform());
    // The reference can be used on the next line because the object exists as soon as make
    // returns.
    gameOver->fillLight = b.make("fillLight").ref();
    gameOver->fillLight->add<handObjectMoves>();
    // Each place has its own hundred on the x axis, with the two enemies 1 apart, so a position
    // alone tells place and enemy. Here Buck has the lower x, while in the other two pairs Bob has
    // it.
    gameOver->BuckPosBackyard = b.spot("BuckPosBackyard", 100, 0);
    gameOver->BobPosBackyard = b.spot("BobPosBackyard", 101, 0);
    gameOver->BobPosGrotta = b.spot("BobPosGrotta", 200, 0);
    gameOver->BuckPosGrotta = b.spot("BuckPosGrotta", 201, 0);
    gameOver->BobPosPlasma = b.spot("BobPosPlasma", 300, 0);
    gameOver->BuckPosPlasma = b.spot("BuckPosPlasma", 301, 0);
}

} // namespace

// Has to be called before either scene is loaded by name. Menu holds a single object, enough for a
// test to recognise that the switch took place.
void registerDayCycleFixtures(Engine& engine) {
    engine.scenes().add("DayCycle", buildDayCycle);
    engine.scenes().add("Menu", [](Scene& s) { s.create("MenuCanvas"); });
}

} // namespace creak::test
