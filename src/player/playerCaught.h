#pragma once

#include "platform/core/Component.h"

namespace creak {

class LexFirstPersonController;

// Turns the player being caught or killed into the end of the day. Whoever catches or
// kills the player raises one of the take flags; every frame each raised flag starts
// its scene routine, which freezes the player, blocks interaction, waits as long as
// that kind of death takes to show and hands over to the day end.
class playerCaught : public Component {
  public:
    bool bobTakePlayer = false;
    bool buckTakePlayer = false;
    bool hexalaTakePlayer = false;
    bool granpaTakePlayer = false;
    bool skalbaggeTakePlayer = false;
    bool playerFallDead = false;
    bool playerFallDamageDead = false;
    bool explodingPlayer = false;
    bool ghostellaTakePlayer = false;
    Ref<Object> bob;
    Ref<Object> buck;
    Ref<Object> hexala;
    Ref<Object> granpa;
    Ref<Object> hexalaEye;
    Ref<Object> granpaEye;
    Ref<Object> playerEye;
    float speed = 0;
    Ref<Object> playerHukaKnapp;
    Ref<Object> DifferentSpritesAndButtons;
    Ref<Object> footstepScriptHolder;
    Ref<Object> player;
    Ref<Object> dooropener;
    Ref<Object> seeHolder;
    Ref<Object> MainCam;
    bool stopFOV = false;
    bool startFOV = false;
    float timer = 0;
    Ref<Object> soundHolder;
    bool soundPlaying = false;
    Ref<Object> gameController;
    Ref<Object> HuntMusicHolder;
    Ref<Object> flashlightHand;
    Ref<Object> HexalaSeePoint;
    Ref<Object> GrandpaSeePoint;

    void update() override;

    // What the flashlight in the hand follows from now on.
    void flashlightFollow(Ref<Object> t);
    void ToEndDay();

    Routine faceBob();
    Routine faceBuck();
    Routine fallingDead();
    Routine fallDamageDead();
    Routine faceSkalbagge();
    Routine playerExplode();
    Routine faceGhostella();
    Routine faceHexala();
    Routine faceGranpa();

  private:
    void startSceneRoutines();
    void zoomFieldOfView();
    // The steps every scene routine shares.
    void freezeAndBlock();
    void tellKnockedOutEnemies();
    void handOverToDayEnd();
    Routine waitThenEndDay(float first, float second);
    LexFirstPersonController* controller() const;
};

} // namespace creak
