/*
 * Builds the small "GameStart" house in code and hands its objects to a StartNewDay controller.
 * The scene is registered as a function, so each load builds a fresh house. The helpers create an
 * object and return a reference, which goes straight into the controller field of the same
 * purpose. What the game start should switch on begins inactive, and what it moves has target
 * spots at distinct x values, so a test can read the outcome from activity and position alone.
 */
#include "GameFlowFixtures.h"

#include "game_flow/StartNewDay.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/MeshCollider.h"
#include "platform/reflect/Registry.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <string>

namespace creak::test {

namespace {

// Constructed during static initialisation for its effect; nothing here reads the variable.
const auto reflectStandIn = Type<PlayerControllerStandIn>("PlayerControllerStandIn");

// Holds the scene by reference, so a builder must not outlive the build call that makes it.
struct Builder {
    Scene& s;

    // A null parent leaves the object at the top of the scene. The tests look objects up by name,
    // so names must stay unique.
    Object& make(const std::string& name, bool active = true, Transform* parent = nullptr) {
        Object& o = s.create(name, parent);
        o.setActive(active);
        return o;
    }
    // An inactive object at x = `x` (spots and placements are told apart by position).
    Ref<Object> spot(const std::string& name, float x, bool active = false) {
        Object& o = make(name, active);
        o.transform().setPosition({x, 0, 0});
        return o.ref();
    }
    // The collider gets the mesh's vertices but only its first triangle. After a swap its triangle
    // list must match the variant's full index list, which a collider left as built cannot do.
    void meshHolder(Object& o, std::shared_ptr<Mesh> mesh, bool collider) {
        o.add<MeshFilter>()->mesh = std::move(mesh);
        if (collider) {
            auto* c = o.add<MeshCollider>();
            // Reads the mesh back from the filter because the parameter was moved from two lines
            // up and is empty by now.
            c->setMesh(o.get<MeshFilter>()->mesh->positions, {0, 1, 2});
        }
    }
    // Fills each slot with the same material pointer, so a conversion that edited the material in
    // place would show on the other graphics too. Shadows start off so that switching them on can
    // be seen.
    Ref<Object> graphic(const std::string& name, const MaterialPtr& material, int materials) {
        Object& o = make(name);
        auto* r = o.add<MeshRenderer>();
        r->castShadows = false;
        for (int i = 0; i < materials; ++i)
            r->materials.push_back(material);
        return o.ref();
    }
};

void buildGameStart(Scene& s) {
    Builder b{s};
    // The controller is made first because the rest of the build writes into its fields; it also
    // refers to itself through gameController.
    Object& controller = b.make("GameController");
    auto* game = controller.add<StartNewDay>();
    game->gameController = controller.ref();
    b.make("Environment").add<RenderEnvironment>();

    Object& player = b.make("Player");
    game->playerController = player.add<PlayerControllerStandIn>();
    game->Player = player.ref();
    // Player, pivot and camera form a chain of parents, and the held object hangs from the pivot
    // beside the camera.
    Object& pivot = b.make("CameraPivot", true, &player.transform());
    game->CameraPivot = pivot.ref();
    game->PlayerCam = b.make("PlayerCam", true, &pivot.transform()).ref();
    game->handHoldObject = b.make("handHoldObject", true, &pivot.transform()).ref();

    Object& canvas = b.make("Canvas");
    canvas.add<Canvas>();
    game->DifferentSpritesAndButtons =
        b.make("DifferentSpritesAndButtons", true, &canvas.transform()).ref();
    game->blackScreenStartTexture =
        b.make("blackScreenStartTexture", true, &canvas.transform()).add<Image>();
    game->blackScreenTexture = b.make("blackScreenTexture", true, &canvas.transform()).add<Image>();
    game->musicHolder = b.make("musicHolder", false).ref();
    game->fadeMusicHolder = b.make("fadeMusicHolder").ref();
    game->soundEffects = b.make("soundEffects").ref();

    // An item set's x is its number, and its drawer placements share it. They number 3, 3, 2, 4, 3
    // and 2 for sets 1 to 6; kDrawerPlaces in StartNewDayTest.cpp repeats these counts and must
    // change with them.
    game->objectsPlace1 = b.spot("objectsPlace1", 1);
    game->objectsPlace2 = b.spot("objectsPlace2", 2);
    game->objectsPlace3 = b.spot("objectsPlace3", 3);
    game->objectsPlace4 = b.spot("objectsPlace4", 4);
    game->objectsPlace5 = b.spot("objectsPlace5", 5);
    game->objectsPlace6 = b.spot("objectsPlace6", 6);
    game->objDrawerPlace1_1 = b.spot("objDrawerPlace1_1", 1);
    game->objDrawerPlace1_2 = b.spot("objDrawerPlace1_2", 1);
    game->objDrawerPlace1_3 = b.spot("objDrawerPlace1_3", 1);
    game->objDrawerPlace2_1 = b.spot("objDrawerPlace2_1", 2);
    game->objDrawerPlace2_2 = b.spot("objDrawerPlace2_2", 2);
    game->objDrawerPlace2_3 = b.spot("objDrawerPlace2_3", 2);
    game->objDrawerPlace3_1 = b.spot("objDrawerPlace3_1", 3);
    game->objDrawerPlace3_2 = b.spot("objDrawerPlace3_2", 3);
    game->objDrawerPlace4_1 = b.spot("objDrawerPlace4_1", 4);
    game->objDrawerPlace4_2 = b.spot("objDrawerPlace4_2", 4);
    game->objDrawerPlace4_3 = b.spot("objDrawerPlace4_3", 4);
    game->objDrawerPlace4_4 = b.spot("objDrawerPlace4_4", 4);
    game->objDrawerPlace5_1 = b.spot("objDrawerPlace5_1", 5);
    game->objDrawerPlace5_2 = b.spot("objDrawerPlace5_2", 5);
    game->objDrawerPlace5_3 = b.spot("objDrawerPlace5_3", 5);
    game->objDrawerPlace6_1 = b.spot("objDrawerPlace6_1", 6);
    game->objDrawerPlace6_2 = b.spot("objDrawerPlace6_2", 6);

    // The clue starts active at x = 0, a value none of its spots has, so an unplaced clue is
    // recognisable. The tens digit tells the clues apart: 11 to 14 for safeCode, 21 to 24 for
    // DotCode, 31 to 34 for the mask.
    game->safeCode = b.spot("safeCode", 0, true);
    game->safeCode1SP = b.spot("safeCode1SP", 11);
    game->safeCode2SP = b.spot("safeCode2SP", 12);
    game->safeCode3SP = b.spot("safeCode3SP", 13);
    game->safeCode4SP = b.spot("safeCode4SP", 14);
    // The only turned spot, so that a test can see the rotation being taken over along with the
    // position.
    game->safeCode4SP->transform().setEulerAngles({0, 90, 0});
    game->DotCode = b.spot("DotCode", 0, true);
    game->DotCode1SP = b.spot("DotCode1SP", 21);
    game->DotCode2SP = b.spot("DotCode2SP", 22);
    game->DotCode3SP = b.spot("DotCode3SP", 23);
    game->DotCode4SP = b.spot("DotCode4SP", 24);
    // Inactive, unlike the two clues above, because whether the mask appears depends on guests and
    // difficulty.
    game->ghostellaMask = b.spot("ghostellaMask", 0);
    game->ghostellaMask1SP = b.spot("ghostellaMask1SP", 31);
    game->ghostellaMask2SP = b.spot("ghostellaMask2SP", 32);
    game->ghostellaMask3SP = b.spot("ghostellaMask3SP", 33);
    game->ghostellaMask4SP = b.spot("ghostellaMask4SP", 34);

    // Nothing is moved to these; a test tells the chosen one by which is active.
    game->ammoPlace1 = b.spot("ammoPlace1", 41);
    game->ammoPlace2 = b.spot("ammoPlace2", 42);
    game->ammoPlace3 = b.spot("ammoPlace3", 43);

    // The parent stays active, so a trap's activity in the hierarchy depends on the trap alone.
    // The traps enter the list in the order of their numbers, and the tests expect the first n to
    // be switched on.
    Object& lasers = b.make("Lasers");
    for (int i = 1; i <= 10; ++i)
        game->AllaLaserTrap.push_back(
            b.make("LaserTrap" + std::to_string(i), false, &lasers.transform()).ref());
    Object& detectors = b.make("Detectors");
    for (int i = 1; i <= 4; ++i)
        game->AllaMovementDecs.push_back(
            b.make("MotionDetector" + std::to_string(i), false, &detectors.transform()).ref());
    // From here to PrisonLight position carries no meaning, so the objects all sit at x = 0.
    game->AllaSpringTrap = b.spot("AllaSpringTrap", 0);
    game->entranceDoorLight = b.spot("entranceDoorLight", 0);
    game->extraDynamite1 = b.spot("extraDynamite1", 0);
    game->extraDynamite2 = b.spot("extraDynamite2", 0);
    game->extraDynamite3 = b.spot("extraDynamite3", 0);
    game->extraDynamite4 = b.spot("extraDynamite4", 0);
    game->knarrPoint = b.spot("knarrPoint", 0);
    game->knarrPointExtreme = b.spot("knarrPointExtreme", 0);

    game->carGuest = b.spot("carGuest", 0);
    game->sleepingGranpa = b.spot("sleepingGranpa", 0);
    game->CCTV = b.spot("CCTV", 0);
    game->AllaMoonLight = b.spot("AllaMoonLight", 0);
    game->PrisonLight = b.spot("PrisonLight", 0);

    Object& kitchen = b.make("kitchenFurniture");
    b.meshHolder(kitchen, primitives::box(), true);
    game->kitchenFurniture = kitchen.ref();
    game->wr = b.spot("wr", 0);
    // The variant only supplies a mesh: it is inactive, has no collider and is handed over as its
    // MeshFilter. Its shape differs from the box it replaces, so a swap can be recognised.
    Object& kitchenWR = b.make("kitchenFurnitureWR", false);
    b.meshHolder(kitchenWR, primitives::cylinder(), false);
    game->kitchenFurnitureWR = kitchenWR.get<MeshFilter>();
    Object& cave = b.make("grotta");
    b.meshHolder(cave, primitives::box(), true);
    game->grotta = cave.ref();
    game->newAreaObj = b.spot("newAreaObj", 0);
    Object& caveNew = b.make("grottaNew", false);
    b.meshHolder(caveNew, primitives::sphere(), false);
    game->grottaNew = caveNew.get<MeshFilter>();

    // One material for the listed graphics and for the wall below. Only the name beginning with
    // 'U' gets two slots, to show whether slots after the first are converted.
    const auto shared = std::make_shared<Material>(shaders::kVertexLit, "Plaster");
    for (const char* name : {"Bob_Head", "Buck_Head_2", "brokenPlanka_3", "PlattaOverHole",
                             "UD1_PushObjectsBox", "Shelf"})
        game->MobileGraphics.push_back(b.graphic(name, shared, name[0] == 'U' ? 2 : 1));
    // Left out of MobileGraphics on purpose: it must keep the shared material unchanged.
    b.graphic("Wall", shared, 1);

    // Writes the enemy and its four start spots into the controller's fields through references.
    // The spots lie at x + 1 to x + 4, so Buck's fourth is at 204; the enemy itself is given no
    // position and has to be moved there by the game start.
    const auto enemy = [&](const std::string& name, Ref<Object>& ref, Ref<Object>& p1,
                           Ref<Object>& p2, Ref<Object>& p3, Ref<Object>& p4, float x) {
        ref = b.make(name).ref();
        p1 = b.spot(name + "StartPos1", x + 1);
        p2 = b.spot(name + "StartPos2", x + 2);
        p3 = b.spot(name + "StartPos3", x + 3);
        p4 = b.spot(name + "StartPos4", x + 4);
    };
    enemy("Bob", game->Bob, game->BobStartPos1, game->BobStartPos2, game->BobStartPos3,
          game->BobStartPos4, 100);
    enemy("Buck", game->Buck, game->BuckStartPos1, game->BuckStartPos2, game->BuckStartPos3,
          game->BuckStartPos4, 200);
    enemy("hexala", game->hexala, game->hexalaStartPos1, game->hexalaStartPos2,
          game->hexalaStartPos3, game->hexalaStartPos4, 300);
    enemy("granpa", game->granpa, game->granpaStartPos1, game->granpaStartPos2,
          game->granpaStartPos3, game->granpaStartPos4, 400);
    game->skalbagge = b.make("skalbagge").ref();
    game->spiderMom = b.make("spiderMom").ref();
}

} // namespace

// Must run before "GameStart" is loaded; nothing is built until then.
void registerGameFlowFixtures(Engine& engine) {
    engine.scenes().add("GameStart", buildGameStart);
}

} // namespace creak::test
