#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace creak {

class Image;

// The game controller's day end: behind a black screen it takes back what the day
// changed (open doors, placed traps, the player's injuries and posture, every enemy's
// pursuit), wakes the player at one of three spots, puts the house enemies at their
// day-end spots and starts the new day.
class EndDay : public Component {
  public:
    static constexpr const char* kInnerDoorOpenTag = "innerdooropen";
    static constexpr const char* kInnerDoorCloseClip = "HouseDoorClose";
    static constexpr const char* kCageDoorCloseClip = "burdoorClose";
    static constexpr const char* kCageDoorTag = "burdoor";
    static constexpr const char* kPlacedBearTrapTag = "BearTrapActivated";
    static constexpr const char* kShotgunTag = "shotgun2";
    static constexpr const char* kCageKeyTag = "burkey";
    static constexpr const char* kFirstDayTriggers = "FirstDayStartTriggers";
    static constexpr const char* kRiseClip = "PlayerRise";
    static constexpr const char* kRiseInCageClip = "PlayerRiseBur";

    Ref<Object> gameController;
    Ref<Object> DifferentSpritesAndButtons;
    Ref<Image> blackScreenTexture;
    Ref<Object> Player;
    Ref<Object> Bob;
    Ref<Object> Buck;
    Ref<Object> hexala;
    Ref<Object> granpa;
    Ref<Object> BobEye;
    Ref<Object> BuckEye;
    Ref<Object> hexalaEye;
    Ref<Object> granpaEye;
    Ref<Object> boneControllerBob;
    Ref<Object> boneControllerBuck;
    Ref<Object> boneControllerHexala;
    Ref<Object> boneControllerGranpa;
    Ref<Object> BobStartPos1;
    Ref<Object> BuckStartPos1;
    Ref<Object> hexalaStartPos1;
    Ref<Object> granpaStartPos1;
    Ref<Object> CameraPivot;
    Ref<Object> playerCam;
    Ref<Object> PlayerSpawnPosition_1;
    Ref<Object> PlayerSpawnPosition_2;
    Ref<Object> PlayerSpawnPosition_3;
    float playerRandomSpawn = 0;
    Ref<Object> burKeyBuck;
    Ref<Object> burDoor;
    Ref<Object> playerBurTrigger;
    Ref<Object> cageKeySpawn;
    Ref<Object> cageKeySpawnPos;
    Ref<Object> cageKeyCellar;
    Ref<Object> BurkKlockaCellar;
    Ref<Object> HuntMusicHolder;
    Ref<Object> backgroundSoundOutside;
    Ref<Object> backgroundSoundGrotta;
    Ref<Object> PickUpHolder;
    Ref<Object> DoorHolder;
    Ref<Object> playerHukarSigButton;
    Ref<Object> skalbaggeTrigger;
    Ref<Object> flashlightHand;
    Ref<Object> playerLight;
    Ref<Object> playerFlashlight;
    bool diffPractice = false;
    glm::vec3 playerScale{1};
    bool enDayStart = false;

    void awake() override;

    // The day-end routine; a start while one runs ends at once.
    Routine endDay();
    void CloseAllDoors();

  private:
    // At 5 s, behind the black screen.
    void takeBackTheDay();
    // At 7 s.
    void resetPlayerView();
    void resetPlayerBody();
    void clearPlayerSurroundings();
    void wakeUpSpot();
    void resetLights();
    void placeHouseEnemies();
    void resetEnemyStates();
    void clearHuntMusic();

    bool haveGuest() const;
    bool grampsShotgun() const;
};

} // namespace creak
