#pragma once

#include "platform/core/Component.h"

#include <string_view>
#include <vector>

namespace creak {

class Image;
class MeshFilter;
class MeshRenderer;

// The game controller's own component: it copies the options out of the stored
// settings at creation, lays out the house when the game starts (item set, clue and
// ammunition spots, enemy start spots, the traps and extras of the difficulty and
// modes), plays the opening and hands control to the player.
class StartNewDay : public Component {
  public:
    // Options, copied from the stored settings at creation and read by the whole game.
    int diff = 0;
    bool diffPractice = false;
    bool haveGuest = false;
    bool visitor = false;
    bool grampsShotgun = false;
    bool mirror = false;
    bool nightmare = false;
    bool fogOnOff = false;
    bool optimized = false;
    bool outline = false;
    bool weaponRoom = false;
    bool newArea = false;

    Ref<Object> gameController;
    Ref<Object> Player;
    Ref<Object> PlayerCam;
    Ref<Object> CameraPivot;
    Ref<Object> Bob;
    Ref<Object> Buck;
    Ref<Object> hexala;
    Ref<Object> granpa;
    Ref<Object> skalbagge;
    Ref<Object> spiderMom;
    Ref<Object> soundEffects;
    Ref<Object> handHoldObject;
    Ref<Object> DifferentSpritesAndButtons;
    Ref<Image> blackScreenStartTexture;
    Ref<Image> blackScreenTexture;
    Ref<Object> musicHolder;
    Ref<Object> fadeMusicHolder;
    // The player's movement controller, switched off while the house is laid out.
    Ref<Component> playerController;

    Ref<Object> objectsPlace1, objectsPlace2, objectsPlace3, objectsPlace4, objectsPlace5,
        objectsPlace6;
    Ref<Object> objDrawerPlace1_1, objDrawerPlace1_2, objDrawerPlace1_3;
    Ref<Object> objDrawerPlace2_1, objDrawerPlace2_2, objDrawerPlace2_3;
    Ref<Object> objDrawerPlace3_1, objDrawerPlace3_2;
    Ref<Object> objDrawerPlace4_1, objDrawerPlace4_2, objDrawerPlace4_3, objDrawerPlace4_4;
    Ref<Object> objDrawerPlace5_1, objDrawerPlace5_2, objDrawerPlace5_3;
    Ref<Object> objDrawerPlace6_1, objDrawerPlace6_2;

    Ref<Object> safeCode, safeCode1SP, safeCode2SP, safeCode3SP, safeCode4SP;
    Ref<Object> DotCode, DotCode1SP, DotCode2SP, DotCode3SP, DotCode4SP;
    Ref<Object> ghostellaMask, ghostellaMask1SP, ghostellaMask2SP, ghostellaMask3SP,
        ghostellaMask4SP;

    Ref<Object> ammoPlace1, ammoPlace2, ammoPlace3;

    std::vector<Ref<Object>> AllaLaserTrap;
    std::vector<Ref<Object>> AllaMovementDecs;
    Ref<Object> AllaSpringTrap;
    Ref<Object> entranceDoorLight;
    Ref<Object> extraDynamite1, extraDynamite2, extraDynamite3, extraDynamite4;
    Ref<Object> knarrPoint;
    Ref<Object> knarrPointExtreme;

    Ref<Object> carGuest;
    Ref<Object> sleepingGranpa;
    Ref<Object> CCTV;
    Ref<Object> AllaMoonLight;
    Ref<Object> PrisonLight;
    Ref<Object> kitchenFurniture;
    Ref<Object> wr;
    // The variant meshes are held by mesh filters of objects that are never shown.
    Ref<MeshFilter> kitchenFurnitureWR;
    Ref<Object> grotta;
    Ref<Object> newAreaObj;
    Ref<MeshFilter> grottaNew;
    std::vector<Ref<Object>> MobileGraphics;

    Ref<Object> BobStartPos1, BobStartPos2, BobStartPos3, BobStartPos4;
    Ref<Object> BuckStartPos1, BuckStartPos2, BuckStartPos3, BuckStartPos4;
    Ref<Object> hexalaStartPos1, hexalaStartPos2, hexalaStartPos3, hexalaStartPos4;
    Ref<Object> granpaStartPos1, granpaStartPos2, granpaStartPos3, granpaStartPos4;

    // What was drawn, for a person looking at a running game.
    float RandomObjectsStart = 0;
    float RandomPlaceObjects = 0;
    float RandomPlaceSafeCode = 0;
    float RandomPlaceDotCode = 0;
    float RandomPlaceGhostellaMask = 0;
    float RandomPlaceAmmo = 0;
    float RandomStartBob = 0;
    float RandomStartBuck = 0;
    float RandomStarthexala = 0;
    float RandomStartgranpa = 0;

    void awake() override;
    void start() override;
    void update() override;

    // Starts the next day after a day end, or the game over when the player's health is
    // used up; its host is the caller's component.
    Routine newDay();

  private:
    // Settings step, at creation.
    void copySettings();
    void setUpFog();
    void convertMobileGraphics();
    void convertMobileGraphic(Object& g);

    // Start routine.
    Routine startGame();
    void layOutItemSet();
    void activateItemSet(int set);
    float placeAtRandomSpot(Object* clue, Object* spot1, Object* spot2, Object* spot3,
                            Object* spot4);
    void switchOnLaserTraps();
    void switchOnMotionDetectors();
    void placeAmmunition();
    void placeHouseEnemies();
    void placeGuests();
    void mirrorHeldItemHolder();
    void switchOnDifficultyExtras();
    void switchOnLights();
    void placeExtraDynamite();
    void switchOnCreakyFloors();
    void setBeetleHealth();
    static void swapMesh(Object* target, MeshFilter* variant, Object* extra);
    void holdPlayer();
    void playIntro();
    void fadeIn();
    void handOverToPlayer();

    // Every frame.
    void fixDarkerModeShaders();

    // New day.
    bool playerHealthUsedUp() const;
    void holdHouseEnemies();
    void wakeHouseEnemies();

    std::vector<Object*> itemSet(int set) const;
    // Calls an operation of a game component on `target` by the component's type name.
    void callOn(Object* target, std::string_view type, std::string_view operation);
};

} // namespace creak
