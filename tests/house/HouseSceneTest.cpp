// The generated scenes load from their files without a single error, and carry the
// names, tags, layers and clips the game looks up.

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Registry.h"
#include "platform/scene_io/SceneLoader.h"
#include "support/SceneQueries.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace creak {
namespace {

using test::findAny;

// The engine is declared before the scene because members are built in that order and the scene is
// built from the engine. Destruction runs the other way, so the scene goes first while its engine
// still exists.
struct LoadedScene {
    Engine engine;
    Scene scene{engine, "T"};
    SceneLoadResult result;
    std::vector<std::string> clipErrors;

    // Loads the clip folder, then the scene file, and keeps both outcomes instead of asserting on
    // them, since a fatal assertion cannot be used in a constructor. Tests therefore assert
    // result.ok() themselves before they look into the scene.
    explicit LoadedScene(const std::string& name) {
        clipErrors = scene.service<AnimationSystem>().library().loadFolder("assets/clips");
        result = loadSceneFile(scene, "assets/scenes/" + name + ".scene", {"assets/templates"});
    }
};

// A search from position 0 backwards can match only at the start of the line, so "error: x" counts
// and "warning: error: x" does not.
bool hasErrors(const LogCapture& log) {
    for (const std::string& line : log.lines())
        if (line.rfind("error: ", 0) == 0) return true;
    return false;
}

// Joins the load errors into one "file:line: message" row each, so that a failed load assertion
// prints them together. No errors give an empty string.
std::string describe(const SceneErrors& errors) {
    std::string out;
    for (const auto& e : errors)
        out += e.file + ":" + std::to_string(e.line) + ": " + e.message + "\n";
    return out;
}

TEST(HouseScene, LoadsWithoutErrors) {
    // The capture has to exist before the scene is loaded, or the messages logged while loading
    // would be missed.
    LogCapture log;
    LoadedScene s("Scene");
    ASSERT_TRUE(s.result.ok()) << describe(s.result.errors);
    EXPECT_EQ(s.result.sceneName, "Scene");
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(s.clipErrors.empty()) << s.clipErrors.front();
    EXPECT_FALSE(hasErrors(log)) << log.lines().front();
}

// Object name, tag, layer ("" for any) and whether it starts active.
struct Expect {
    const char* name;
    const char* tag;
    const char* layer;
    bool active;
};

const Expect kSceneObjects[] = {
    {"GameController", "Untagged", "", true},
    {"Player", "Player", "Player", true},
    {"Main Camera", "MainCamera", "Player", true},
    {"CameraPivot", "Untagged", "", true},
    {"handHoldObject", "Untagged", "", true},
    {"DifferentSpritesAndButtons", "Untagged", "UI", true},
    {"CrouchButton", "Untagged", "UI", true},
    {"WalkingPad", "Untagged", "UI", true},
    {"LifeLine", "Untagged", "UI", true},
    {"Bob", "bob", "", true},
    {"Buck", "buck", "", true},
    {"Hexala", "hexala", "", true},
    {"Grandpa", "granpa", "", true},
    {"BobEye", "Untagged", "", true},
    {"BuckEye", "Untagged", "", true},
    {"HexalaEye", "Untagged", "", true},
    {"GrandpaEye", "Untagged", "", true},
    {"BurKeyBuck", "burkeybob", "", false},
    {"burDoor", "burdoor", "Doors", true},
    {"Door_Hall_Living", "innerdoorclosed", "Doors", true},
    {"Door_Storage_F3", "innerdoorLocked", "Doors", true},
    {"SoprumDoor", "soprumclosed", "Doors", true},
    {"ElectricDoor", "Untagged", "Doors", true},
    {"DrawerKitchen1", "drawerin", "", true},
    {"LockerAttic", "gardedoorclosed", "", true},
    {"KitchenUpper1", "kitchendoorclosed", "", true},
    {"KitchenLower2", "kitchendoornereclosed", "", true},
    {"LargeClosetDoorV", "closetvclosed", "", true},
    {"LargeClosetDoorH", "closethclosed", "", true},
    {"Galler1", "gallerdoorclosed", "Doors", true},
    {"Galler6", "gallerdoorclosed", "Doors", true},
    {"ColliderEntreDoor", "Untagged", "Doors", true},
    {"ColliderCellarDoor", "Untagged", "Doors", true},
    {"ColliderRoofDoor", "Untagged", "Doors", true},
    {"RedPadlock", "Untagged", "", true},
    {"FirstDayStartTriggers", "Untagged", "", true},
    {"PlayerSpawnPosition_2", "Untagged", "", true},
    {"BobStartPos4", "Untagged", "", true},
    {"granpaStartPos4", "Untagged", "", true},
    {"BobNav16", "Untagged", "", true},
    {"GrandpaNav10", "Untagged", "", true},
    {"housefloorpl1", "floor", "", true},
    {"grotta", "floor", "", true},
    {"objectsPlace1", "Untagged", "", false},
    {"objDrawerPlace4_4", "Untagged", "", false},
    {"S3_greenkey", "greenkey", "", true},
    {"SopLucka", "soplucka", "", true},
    {"TakWindow", "takwindowlocked", "", true},
    {"PlattaOverHole", "plattaoutside", "", true},
    {"ResetFloor", "resetfloor", "Ignore Raycast", true},
    {"QuietMasterRug", "soundNoHexala", "Ignore Raycast", true},
    {"WaterCellar", "Untagged", "", true},
    {"WaterWetroom", "Untagged", "Water", true},
    {"CCTV", "Untagged", "", false},
    {"sleepingGranpa", "granpasoffa", "", false},
    {"carGuest", "Untagged", "", false},
    {"SkalbaggeParent", "Untagged", "", true},
    {"LaserRoot12", "Untagged", "", false},
    {"MoveDecParent1", "Untagged", "", false},
    {"EntreEscapeScene", "Untagged", "", false},
    {"Scene2", "Untagged", "", false},
};

TEST(HouseScene, HasTheNamedObjectsWithTheirTagsLayersAndActiveFlags) {
    LoadedScene s("Scene");
    ASSERT_TRUE(s.result.ok()) << describe(s.result.errors);
    for (const Expect& e : kSceneObjects) {
        SCOPED_TRACE(e.name);
        const Object* o = findAny(s.scene, e.name);
        // A missing object ends the whole test, because the checks after it dereference the
        // pointer. A wrong tag, layer or active flag is only recorded, and the loop goes on to the
        // next row.
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag(), e.tag);
        // An empty string starts with its terminating zero, so this is false for rows that leave
        // the layer open.
        if (*e.layer) {
            EXPECT_EQ(layers::name(o->layer()), e.layer);
        }
        EXPECT_EQ(o->activeSelf(), e.active);
    }
}

// "object: clip" for every clip an Animation of the scene lists that no clip file has.
std::set<std::string> missingClips(LoadedScene& s) {
    // A set keeps the report sorted and free of repeats: a clip that one Animation names both in
    // its list and as its default appears once.
    std::set<std::string> missing;
    const auto& system = s.scene.service<AnimationSystem>();
    for (const Animation* a : s.scene.findComponents<Animation>(true)) {
        for (const std::string& clip : a->clips)
            if (!system.findClip(clip)) missing.insert(a->object().name() + ": " + clip);
        // An empty default name means that none was chosen and is not counted as missing.
        if (!a->clip.empty() && !system.findClip(a->clip))
            missing.insert(a->object().name() + ": " + a->clip);
    }
    return missing;
}

TEST(HouseScene, EveryClipAnAnimationListsExists) {
    LoadedScene s("Scene");
    ASSERT_TRUE(s.result.ok()) << describe(s.result.errors);
    const auto missing = missingClips(s);
    EXPECT_TRUE(missing.empty()) << *missing.begin();
    const auto& system = s.scene.service<AnimationSystem>();
    // These names are looked up directly, whether or not an Animation in the scene lists them, so
    // the list must be kept in step with the clips that code plays by name. "Walk" and "walk" are
    // separate entries.
    for (const char* clip :
         {"idle", "Walk", "Look", "Hit", "Attack1", "Kaffe", "BuckSitShit", "walk", "search",
          "attack", "shootGun", "HouseDoorOpen", "HouseDoorClose", "HouseDoorLocked",
          "GallerDoorOpen", "drawerOut", "LockerDoorOpen", "burdoorClose"})
        EXPECT_NE(system.findClip(clip), nullptr) << clip;
}

TEST(HouseScene, HasTheTemplatesGameCodeSpawns) {
    LoadedScene s("Scene");
    ASSERT_TRUE(s.result.ok()) << describe(s.result.errors);
    for (const char* name :
         {"TempNavObjects", "TempNavObjectsGranpa", "playerRagdoll", "playerRagdollEND",
          "BobParentRagdoll", "HexalaRagdollShoot", "GranpaRagdollShoot", "bearTrap",
          "PlasmaGunProjectile", "newdynamiteKastas", "newcrowbar", "PlasmaGunLoaded", "Shotgun",
          "cageKeySpawn", "Anim_Scarab@Ragdoll"})
        EXPECT_NE(s.scene.findTemplate(name), nullptr) << name;
    EXPECT_EQ(s.scene.findTemplate("TempNavObjects")->tag(), "noiseobject");
    EXPECT_EQ(s.scene.findTemplate("cageKeySpawn")->tag(), "burkey");
    // The head is reached by child index, so the order of the children matters as well as their
    // names: it must be the first child of the template's first child.
    const Transform& ragdoll = s.scene.findTemplate("playerRagdoll")->transform();
    EXPECT_EQ(ragdoll.child(0)->child(0)->object().name(), "Head");
    // Six steps through the first child and then one to the second lead to a node seven levels
    // below the root. Inserting a node ahead of one of these, or adding a level between them,
    // breaks the chain.
    const Transform& end = s.scene.findTemplate("playerRagdollEND")->transform();
    EXPECT_EQ(
        end.child(0)->child(0)->child(0)->child(0)->child(0)->child(0)->child(1)->object().name(),
        "head");
}

TEST(HouseScene, ThePlayerRigHasTheShapeTheControllerExpects) {
    LoadedScene s("Scene");
    ASSERT_TRUE(s.result.ok()) << describe(s.result.errors);
    Object* player = findAny(s.scene, "Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform().parent(), nullptr);
    const Transform* bone = player->transform().find("PlayerBody/Armature/Bone");
    ASSERT_NE(bone, nullptr);
    // The bone found by name must also be the one reached through first children. PlayerBody,
    // Armature and Bone therefore each have to stay the first child of their parent, even if the
    // names are unchanged.
    EXPECT_EQ(player->transform().child(0)->child(0)->child(0), bone);
    // Children 5 and 6 are read next, so at least seven must exist; the fatal check stops the test
    // before an index runs past the end.
    ASSERT_GE(bone->childCount(), 7);
    EXPECT_EQ(bone->child(5)->object().name(), "biceps.L");
    EXPECT_EQ(bone->child(6)->object().name(), "biceps.R");
    const Transform* pivot = player->transform().find("CameraPivot");
    ASSERT_NE(pivot, nullptr);
    EXPECT_NEAR(pivot->localPosition().y, 0.27f, 1e-5f);
    EXPECT_NEAR(pivot->localPosition().z, -0.1105804f, 1e-5f);
    // The path is followed from parent to child, so this fixes the nesting of pivot, shake, head
    // bob and camera, not just their presence.
    EXPECT_NE(player->transform().find("CameraPivot/cameraShakeAnim/headBob/Main Camera"), nullptr);
}

// Decides whether a reflected field is filled in. An object or component reference must lead
// somewhere, and a list must have entries that all pass this same test, which also covers lists
// within lists. Other kinds of value count as set: a number 0 passes, while a list of three
// references with one empty fails.
bool isSet(const Value& v) {
    if (const auto* o = v.as<Ref<Object>>()) return bool(*o);
    if (const auto* c = v.as<Ref<Component>>()) return bool(*c);
    if (const auto* list = v.as<ValueList>())
        return !list->empty() && std::all_of(list->begin(), list->end(), isSet);
    return true;
}

// A reference whose path missed reads as empty and the component quietly skips it, so
// every reference the game start and the player hold must lead somewhere.
TEST(HouseScene, TheGameStartAndThePlayerHaveEveryReferenceSet) {
    LoadedScene s("Scene");
    ASSERT_TRUE(s.result.ok()) << describe(s.result.errors);
    for (const char* typeName :
         {"StartNewDay", "LexFirstPersonController", "Footsteps", "Joystick", "FixedTouchField"}) {
        SCOPED_TRACE(typeName);
        const TypeInfo* type = reflect::find(typeName);
        ASSERT_NE(type, nullptr);
        std::vector<Component*> found;
        for (const auto& o : s.scene.objects())
            if (Component* c = o->get(*type)) found.push_back(c);
        // Exactly one is required across all objects of the scene. None would leave front()
        // without an element, and a second copy would go unchecked below.
        ASSERT_EQ(found.size(), 1u);
        // The fields come from reflection, so one added to a component's reflected fields later is
        // checked here without a change to this test.
        for (const FieldInfo* field : reflect::allFields(*type))
            EXPECT_TRUE(isSet(field->get(*found.front()))) << field->name;
    }
}

// The enemies, the day cycle and the caught scenes: one component per object named,
// every reference set but the ones the game fills in while it runs.
struct Wired {
    const char* type;
    const char* object;
    // Field names that are passed over. An empty set means that all reflected fields must be set
    // in the scene file.
    std::set<std::string> filledLater;
};

// The exceptions depend on the object, not just on the type. Both eye rows are EnemyEye, but
// BobEye may lack buck, hexala and grandpa while its bob must be set, and GrandpaEye may lack the
// other three while its grandpa must be set.
const Wired kWired[] = {
    {"EnemyAIBob", "Bob", {"target"}},
    {"EnemyAIBuck", "Buck", {"target"}},
    {"EnemyAIHexala", "Hexala", {"target"}},
    {"EnemyAIGrandpa", "Grandpa", {"target"}},
    {"EnemyEye", "BobEye", {"buck", "hexala", "grandpa"}},
    {"EnemyEye", "GrandpaEye", {"bob", "buck", "hexala"}},
    {"EnemyHearObjectCheck", "GameController", {"NPoints"}},
    {"EndDay", "GameController", {"cageKeyCellar"}},
    {"GameOverScene", "GameController", {}},
    {"playerCaught", "Player", {}},
    {"handObjectMoves", "flashlightHand", {}},
    {"DayStartTrigger", "DayStartTrigger_Landing", {}},
};

TEST(HouseScene, TheEnemiesAndTheDayCycleHaveTheirReferencesSet) {
    LoadedScene s("Scene");
    ASSERT_TRUE(s.result.ok()) << describe(s.result.errors);
    for (const Wired& w : kWired) {
        SCOPED_TRACE(std::string(w.type) + " on " + w.object);
        const TypeInfo* type = reflect::find(w.type);
        ASSERT_NE(type, nullptr);
        Object* o = findAny(s.scene, w.object);
        ASSERT_NE(o, nullptr);
        Component* c = o->get(*type);
        ASSERT_NE(c, nullptr);
        for (const FieldInfo* field : reflect::allFields(*type)) {
            // A listed field is skipped, not required to be empty, so a scene that already fills
            // it still passes.
            if (w.filledLater.count(field->name)) continue;
            EXPECT_TRUE(isSet(field->get(*c))) << field->name;
        }
    }
}

// The game start wakes nobody: the house enemies' behaviour and agents start disabled,
// and their head motors are off until a hunt.
TEST(HouseScene, TheHouseEnemiesStartAsleep) {
    LoadedScene s("Scene");
    ASSERT_TRUE(s.result.ok()) << describe(s.result.errors);
    const std::pair<const char*, const char*> enemies[] = {{"Bob", "EnemyAIBob"},
                                                           {"Buck", "EnemyAIBuck"},
                                                           {"Hexala", "EnemyAIHexala"},
                                                           {"Grandpa", "EnemyAIGrandpa"}};
    for (const auto& [name, typeName] : enemies) {
        SCOPED_TRACE(name);
        Object* enemy = findAny(s.scene, name);
        ASSERT_NE(enemy, nullptr);
        // The behaviour and the agent are separate components, and each has its own enabled flag.
        // Both must be off, or one of them could run before the game start wakes the enemy.
        for (const char* t : {typeName, "NavMeshAgent"}) {
            Component* c = enemy->get(*reflect::find(t));
            ASSERT_NE(c, nullptr) << t;
            EXPECT_FALSE(c->enabled()) << t;
        }
        // The four behaviours are known here only by type name, so the head object is read through
        // reflection instead of a typed member.
        const Value head = reflect::findField(*reflect::find(typeName), "boneController")
                               ->get(*enemy->get(*reflect::find(typeName)));
        // A non-null pointer here means that the value is an object reference. That the reference
        // leads somewhere is covered by the test of the enemies' references above.
        ASSERT_NE(head.as<Ref<Object>>(), nullptr);
        Component* motor = (*head.as<Ref<Object>>())->get(*reflect::find("LookAtMotor"));
        ASSERT_NE(motor, nullptr);
        EXPECT_FALSE(motor->enabled());
    }
}

// What an enemy's door ray finds on a door: the tag, and on the same object the collider
// the ray hits and the clip it plays there.
struct DoorKind {
    const char* tag;
    std::vector<std::string> clips;
};

// A locked inner door needs two clips because an enemy first rattles it and later tries to open
// it. The other kinds need just their opening clip.
const DoorKind kEnemyDoors[] = {
    {"innerdoorclosed", {"HouseDoorOpen"}},
    {"innerdoorLocked", {"HouseDoorLocked", "HouseDoorOpen"}},
    {"gallerdoorclosed", {"GallerDoorOpen"}},
    {"soprumclosed", {"soprumsDoorOpen"}},
    {"gardedoorclosed", {"LockerDoorOpen"}},
};

TEST(HouseScene, DoorsCarryWhatTheEnemiesDoorRaysLookFor) {
    LoadedScene s("Scene");
    ASSERT_TRUE(s.result.ok()) << describe(s.result.errors);
    const auto doorLayer = layers::index("Doors");
    ASSERT_TRUE(doorLayer);
    for (const DoorKind& kind : kEnemyDoors) {
        SCOPED_TRACE(kind.tag);
        // Counted so that a tag which no object carries fails after the loop. Without the count
        // such a kind would pass with nothing checked.
        int doors = 0;
        for (const auto& o : s.scene.objects()) {
            if (!o->compareTag(kind.tag)) continue;
            SCOPED_TRACE(o->name());
            ++doors;
            // This is stricter than the object table above: LockerAttic leaves its layer open
            // there, but its tag is one of the kinds here, so it has to be on the door layer.
            EXPECT_EQ(o->layer(), *doorLayer);
            const Collider* body = o->get<Collider>();
            ASSERT_NE(body, nullptr);
            EXPECT_FALSE(body->isTrigger);
            const Animation* anim = o->get<Animation>();
            ASSERT_NE(anim, nullptr);
            // Further clips on the door are allowed; the loop asks just that the listed ones are
            // present, in whatever order.
            for (const std::string& clip : kind.clips)
                EXPECT_NE(std::find(anim->clips.begin(), anim->clips.end(), clip),
                          anim->clips.end())
                    << clip;
        }
        EXPECT_GT(doors, 0);
    }
}

// Counts the events of a clip that call the given operation, compared by exact name. A clip
// without events gives 0.
int eventsCalling(const AnimationClip& clip, std::string_view operation) {
    return int(std::count_if(clip.events.begin(), clip.events.end(),
                             [&](const ClipEvent& e) { return e.operation == operation; }));
}

// Clip events reach only the animated object's components: the head bob must play where
// the footsteps are, and each bob must step twice a cycle.
TEST(HouseScene, TheHeadBobStepsWhereTheFootstepsHearIt) {
    LoadedScene s("Scene");
    ASSERT_TRUE(s.result.ok()) << describe(s.result.errors);
    Object* camera = findAny(s.scene, "Main Camera");
    ASSERT_NE(camera, nullptr);
    const TypeInfo* footsteps = reflect::find("Footsteps");
    ASSERT_NE(footsteps, nullptr);
    Component* steps = camera->get(*footsteps);
    ASSERT_NE(steps, nullptr);
    const Value headBob = reflect::findField(*footsteps, "headBob")->get(*steps);
    ASSERT_NE(headBob.as<Ref<Object>>(), nullptr);
    // Compares the objects themselves, not their names: the Footsteps on the camera must point
    // back at the very object that carries them and the Animation.
    EXPECT_EQ(headBob.as<Ref<Object>>()->get(), camera);
    const Animation* anim = camera->get<Animation>();
    ASSERT_NE(anim, nullptr);
    const auto& system = s.scene.service<AnimationSystem>();
    for (const char* name : {"HeadBobAnimation", "HeadBobAnimation2", "HeadBobAnimation3"}) {
        SCOPED_TRACE(name);
        // Being listed on the Animation and existing as a loaded clip are separate conditions, and
        // the name has to meet both before its events are counted.
        EXPECT_NE(std::find(anim->clips.begin(), anim->clips.end(), name), anim->clips.end());
        const auto clip = system.findClip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(eventsCalling(*clip, "step"), 2);
    }
    // Only the clip's own events are checked here, not which Animation lists it. The event must
    // occur exactly once.
    const auto rise = system.findClip("PlayerRise");
    ASSERT_NE(rise, nullptr);
    EXPECT_EQ(eventsCalling(*rise, "enableIdle"), 1);
}

TEST(MenuScene, LoadsWithoutErrorsAndHasItsPanels) {
    LogCapture log;
    LoadedScene s("Menu");
    ASSERT_TRUE(s.result.ok()) << describe(s.result.errors);
    EXPECT_EQ(s.result.sceneName, "Menu");
    EXPECT_FALSE(hasErrors(log)) << log.lines().front();
    // These are checked for presence alone; tags, layers and active flags of the menu objects are
    // left open.
    for (const char* name : {"bord",           "outsideEntre",     "entreDoor",
                             "prisonFurnitur", "MenyFurniture",    "Lampskarm",
                             "entrance",       "entranceCam",      "prison",
                             "crowbar",        "cameraAnim",       "looker",
                             "musik",          "menuButton",       "optionMenuButton",
                             "extraMenu",      "missionText",      "tipText",
                             "loadingScreen",  "TTText",           "DifficultyOption",
                             "NormalToggle",   "IMPOSSIBLEToggle", "TextureDetailToggle",
                             "EasyText",       "ImpossibleText",   "VolumeSlider",
                             "MouseSlider",    "musicToggle",      "StartButton"})
        EXPECT_NE(findAny(s.scene, name), nullptr) << name;
    const auto missing = missingClips(s);
    EXPECT_TRUE(missing.empty()) << *missing.begin();
    const Transform& rig = findAny(s.scene, "cameraAnim")->transform();
    // The looker is read by index, so it must stay the second child of the camera rig. The count
    // is asserted first because child(1) needs at least two children.
    ASSERT_GE(rig.childCount(), 2);
    EXPECT_EQ(rig.child(1)->object().name(), "looker");
}

} // namespace
} // namespace creak
