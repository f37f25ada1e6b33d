/*
 * Declares the component that stages the end of a lost game. Its references fall into groups: the
 * sets, the actors with their models and bodies, a mark for each actor in each scene, and the
 * props each scene moves. StartGameOver is the entry point; it calls EverythingReady, which starts
 * one of the three scene routines, and each of those finishes through BackToMenu.
 */
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace creak {

// A forward declaration is enough for the Ref below; the source file includes the full type before
// using it.
class Image;

// The lost game: one of three short staged scenes of what the house's inhabitants do
// with the player (the backyard, the cave, the plasma gun), drawn at random, then the
// game-over caption and the main menu. In Practice only the caption is shown.
class GameOverScene : public Component {
  public:
    static constexpr const char* kMenuScene = "Menu";
    static constexpr const char* kIdle = "idle";
    // Used twice: held at speed 0 while the house is made ready, then played at speed 1 in the
    // cave scene.
    static constexpr const char* kHatchOpen = "luckaGrottaOpen";
    static constexpr const char* kShamePoleClose = "shamePoleClose";
    static constexpr const char* kGrillLockOpen = "grillLockOpen";
    static constexpr const char* kHexalaShoots = "HexalaShootPlasma";
    static constexpr const char* kBobShoots = "BobShootPlasma";
    static constexpr const char* kBobHitsPlayer = "BobHitPlayerEndScene1";
    static constexpr const char* kSmallGear = "LitetKugg";
    static constexpr const char* kBigGear = "StortKugg";
    static constexpr const char* kBeetleForward = "skalbaggeMoveForward";
    static constexpr const char* kBeetleWalk = "walk";
    // The head is searched for by these names inside a scene's set, so renaming the objects there
    // stops the fill light from following it.
    static constexpr const char* kHeadHolder = "PlayerHeadHolder";
    static constexpr const char* kHead = "PlayerHead";

    // The sets of the backyard, the cave and the plasma gun, in the order of the scene numbers 1
    // to 3.
    Ref<Object> Scene1;
    Ref<Object> Scene2;
    Ref<Object> Scene3;
    Ref<Object> Bob;
    Ref<Object> Buck;
    Ref<Object> Hexala;
    Ref<Object> Grandpa;
    // Each enemy is held in three parts: the actor, which carries behaviour and agent and gets
    // moved; the Anim model, which plays clips; and the Body, whose renderer is switched on.
    Ref<Object> BobAnim;
    Ref<Object> BuckAnim;
    Ref<Object> HexalaAnim;
    Ref<Object> GrandpaAnim;
    Ref<Object> BobBody;
    Ref<Object> BuckBody;
    Ref<Object> HexalaBody;
    Ref<Object> GrandpaBody;
    Ref<Object> Skalbagge;
    Ref<Object> SkalbaggeAnim;
    // Marks giving position and rotation; an empty one leaves its actor where it stands.
    Ref<Object> BobPosBackyard;
    Ref<Object> BuckPosBackyard;
    Ref<Object> HexalaPosBackyard;
    Ref<Object> GrandpaPosBackyard;
    Ref<Object> BobPosGrotta;
    Ref<Object> BuckPosGrotta;
    Ref<Object> HexalaPosGrotta;
    Ref<Object> GrandpaPosGrotta;
    Ref<Object> SkalbaggePos;
    Ref<Object> BobPosPlasma;
    Ref<Object> BuckPosPlasma;
    Ref<Object> HexalaPosPlasma;
    Ref<Object> GrandpaPosPlasma;
    Ref<Object> grillFire;
    Ref<Object> shamePole;
    Ref<Object> grillLock;
    Ref<Object> grottaLucka;
    Ref<Object> luckaSound;
    Ref<Object> gear1;
    Ref<Object> gear2;
    Ref<Object> plasmaGunBobHand;
    Ref<Object> plasmaGunBobHandSound;
    Ref<Object> plasmaGunBobHandShootPoint;
    Ref<Object> plasmaGunHexalaHand;
    Ref<Object> plasmaGunHexalaHandSound;
    Ref<Object> plasmaGunHexalaHandShootPoint;
    Ref<Object> PlasmaGunProjectile;
    Ref<Object> PlasmaGunMuzzle;
    // The ragdoll is copied from the first reference at the place of the second, and is skipped
    // unless both are set.
    Ref<Object> playerRagdollEND;
    Ref<Object> playerRagdollSP;
    Ref<Object> GameController;
    Ref<Object> GameOverText;
    Ref<Image> BlackScreen;
    // Switched off in each staged scene, after the actors have been switched on.
    std::vector<Ref<Object>> DisableObj;
    Ref<Object> fillLight;
    Ref<Object> music;
    Ref<Object> backyardSfx;
    Ref<Object> grottaSfx;
    std::string skalbaggeSound; // a sound clip
    std::string eyeGlowDark;    // a texture file under the assets folder
    // The drawn scene, 1 to 3, or 0 until a draw is made; it stays 0 in Practice.
    float gameOverScene = 0;

    void StartGameOver();
    // Expects 1, 2 or 3, and must run before the actors are placed.
    void EverythingReady(int scene);

    Routine BackyardContinue();
    Routine GrottaContinue();
    Routine PlasmaContinue();
    Routine BackToMenu();

  private:
    // Staging, by scene.
    void stageBackyard();
    void stageCave();
    void stagePlasma();
    void lightCaveProps();
    // EverythingReady, in its order.
    void clearLeftovers();
    void stillTheActors();
    void readyBackyard();
    void readyPlasma();
    void readyCave();

    // Pass 1 to return to the normal rate.
    void setSlowMotion(float scale);
    void fadeToBlack();
    void follow(Object* target);
    bool practice() const;
    bool haveGuest() const;
};

} // namespace creak
