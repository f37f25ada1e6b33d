/*
 * Gives Bob his coffee break, the delayed effect of poisoned coffee and his way of catching the
 * player, on top of the shared resident behaviour. The break and the poison are two timers
 * advanced from pastime(), and the end of the first may start the second. When the poison has
 * worked, it either changes his skin or sets the flag that poisoned() reports. The file also
 * registers his fields and operations by name for reflection.
 */
#include "enemies/EnemyAIBob.h"

#include "enemies/HouseEnemyFields.h"
#include "game_flow/StoredKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/Assets.h"
#include "platform/core/ImageFile.h"
#include "platform/core/Scene.h"
#include "platform/reflect/PeerFields.h"
#include "platform/render/MeshRenderer.h"

namespace creak {

namespace {

constexpr const char* kCoffeeClip = "Kaffe";
constexpr float kCoffeeClipSpeed = 0.5f;
constexpr float kCoffeeBreak = 9;
// After the coffee Bob draws from waypoint 6 on.
constexpr int kAfterCoffeeDraw = 11;
constexpr float kPoisonTakes = 3;
// The colour of fresh coffee, given back to the cup once the poisoned coffee is drunk.
constexpr Color kCoffeeColour{0.11372549f, 0.06666667f, 0.03529412f, 1};
constexpr float kHoldsTheHead = 3.28f;
constexpr float kPush = -35;
constexpr float kSpin = 2;
// Read on the game controller's exits: an escape has started.
constexpr const char* kPlayerWon = "playerWon";

} // namespace

// In practice there is no break: Bob wanders on at once and the cups stay as they are. Otherwise
// the table cup is swapped for the one in his hand, and BobDrinkingKaffe makes busy() true until
// drinkCoffee() clears it.
void EnemyAIBob::beginPastime() {
    if (practice()) {
        wanderFrom(kAfterCoffeeDraw);
        return;
    }
    BobDrinkingKaffe = true;
    show(Kaffekopp, false);
    show(KaffekoppBobHand, true);
    safeTimer = 0;
    crossFade(kCoffeeClip);
    if (Animation* anim = animation()) anim->setSpeed(kCoffeeClip, kCoffeeClipSpeed);
}

// The order matters on the frame the break ends: drinkCoffee() may set dieTimerStart, and the
// countdown then takes its first step in the same call.
void EnemyAIBob::pastime() {
    if (BobDrinkingKaffe) drinkCoffee();
    if (dieTimerStart) poisonCountdown();
}

// Adds one frame time per call, so it must run once a frame; at 60 frames a second the 9 second
// break takes about 540 calls. Hearing is stopped on each of them, the last included.
void EnemyAIBob::drinkCoffee() {
    stopHearing();
    kaffeTimer += frameTime();
    if (kaffeTimer < kCoffeeBreak) return;
    BobDrinkingKaffe = false;
    show(Kaffekopp, true);
    show(KaffekoppBobHand, false);
    // beginPastime() does not reset this timer, so without this line the next break would end on
    // its first frame.
    kaffeTimer = 0;
    wanderFrom(kAfterCoffeeDraw);
    // The poison is looked at only when the break ends, so coffee poisoned while Bob is already
    // drinking still works. Clearing the flag makes one dose count for one break.
    if (!poisonKaffe) return;
    poisonKaffe = false;
    dieTimerStart = true;
    if (auto* coffee = Kaffe ? Kaffe->get<MeshRenderer>() : nullptr)
        coffee->setColor(kCoffeeColour);
}

// On Impossible the poison only shows on Bob's skin.
void EnemyAIBob::poisonCountdown() {
    // Runs beside the wandering that drinkCoffee() has already started, so Bob is walking again
    // during these 3 seconds.
    dieTimer += frameTime();
    if (dieTimer < kPoisonTakes) return;
    dieTimerStart = false;
    dieTimer = 0;
    if (gameDifficulty() == difficulty::Impossible)
        setBodyTexture(poisonTexture, poisonTextureNM);
    else
        drinkingPoison = true;
}

void EnemyAIBob::bobDrinkingPoison() {
    if (peer::readBool(gameController.get(), kPlayerWon)) return;
    if (Ragdoll) scene().instantiate(*Ragdoll, transform().position(), transform().rotation());
    show(disaper, false);
    const Ref<Object>* texts[]{&bobGoneNormalText, &bobGoneEasyText, &bobGoneHardText,
                               &bobGoneExtremeText};
    // The difficulty is the index into the list, so the order of the texts must follow its
    // numbers: 1 shows bobGoneEasyText. A value outside 0 to 3 shows no text.
    const int diff = gameDifficulty();
    if (diff >= 0 && diff < int(std::size(texts))) show(*texts[diff], true);
}

void EnemyAIBob::restoreBodyTexture() {
    setBodyTexture(normalTexture, normalTextureNM);
}

// The skin is put back before the shared effects run. The base call must stay, as this override
// replaces it.
void EnemyAIBob::hitByGunEffects() {
    restoreBodyTexture();
    HouseResidentAI::hitByGunEffects();
}

// Picks the second name in nightmare and the first otherwise. With no body, no mesh renderer, an
// empty name or an image that does not load, Bob keeps the skin he has.
void EnemyAIBob::setBodyTexture(const std::string& normal, const std::string& nightmareGame) {
    const std::string& name = nightmare() ? nightmareGame : normal;
    auto* body = BobBody ? BobBody->get<MeshRenderer>() : nullptr;
    if (!body || name.empty()) return;
    if (TexturePtr image = loadSharedImage(findAssetsFolder() / name))
        body->material().setTexture(Material::kMainTex, std::move(image));
}

// Runs as a coroutine over many frames and ends at once, changing nothing more, when seizePlayer()
// refuses. After the lift Bob holds the player for 3.28 seconds; the hit sound and the drop then
// come in the same step, and he returns to idle once kLetGo has passed.
Routine EnemyAIBob::Playercaught() {
    if (!seizePlayer(profile().clips.hit)) co_return;
    co_await seconds(kLiftTime);
    endLift();
    co_await seconds(kHoldsTheHead);
    playHitSound();
    dropPlayer(kPush, kSpin);
    co_await seconds(kLetGo);
    crossFade(profile().clips.idle);
}

namespace {

// The names are matched by position, so two swapped entries would still compile but name the wrong
// fields. Capitals vary, as in bobMoving and BobSearching, so a name cannot be worked out from the
// prefix.
constexpr HouseEnemyFieldNames kBobNames{"bobIsFollow",
                                         "bobMoving",
                                         "bobHearObject",
                                         "BobSearching",
                                         "bobSeeDoor",
                                         "bobSeeLockedDoor",
                                         "bobNOTSeeDoor",
                                         "playerNearBob",
                                         "BobGonnaSmack",
                                         "bobEye",
                                         "bobHuntMusicHolder",
                                         "bobSounds",
                                         "BobDecisions",
                                         "bobHitByGun",
                                         "bobForceRagdoll",
                                         "bobDisaper",
                                         "bob",
                                         "",
                                         "Buck",
                                         "hexala",
                                         "granpa"};

using houseEnemyFields::registerAll;
using houseEnemyFields::registerResident;

// The registration happens while this constant is initialised. The shared names go in first, then
// the resident ones, then Bob's own. The strings are what other code looks fields up by, so
// renaming a member must leave its string alone.
const auto reflectEnemyAIBob =
    registerResident(registerAll(Type<EnemyAIBob>("EnemyAIBob"), kBobNames), "BobliftPlayer")
        .field("Kaffekopp", &EnemyAIBob::Kaffekopp)
        .field("KaffekoppBobHand", &EnemyAIBob::KaffekoppBobHand)
        .field("Kaffe", &EnemyAIBob::Kaffe)
        .field("BobDrinkingKaffe", &EnemyAIBob::BobDrinkingKaffe)
        .field("kaffeTimer", &EnemyAIBob::kaffeTimer)
        .field("poisonKaffe", &EnemyAIBob::poisonKaffe)
        .field("dieTimerStart", &EnemyAIBob::dieTimerStart)
        .field("dieTimer", &EnemyAIBob::dieTimer)
        .field("drinkingPoison", &EnemyAIBob::drinkingPoison)
        .field("Ragdoll", &EnemyAIBob::Ragdoll)
        .field("BobBody", &EnemyAIBob::BobBody)
        .field("normalTexture", &EnemyAIBob::normalTexture)
        .field("normalTextureNM", &EnemyAIBob::normalTextureNM)
        .field("poisonTexture", &EnemyAIBob::poisonTexture)
        .field("poisonTextureNM", &EnemyAIBob::poisonTextureNM)
        .field("bobGoneNormalText", &EnemyAIBob::bobGoneNormalText)
        .field("bobGoneEasyText", &EnemyAIBob::bobGoneEasyText)
        .field("bobGoneHardText", &EnemyAIBob::bobGoneHardText)
        .field("bobGoneExtremeText", &EnemyAIBob::bobGoneExtremeText)
        .op("bobDrinkingPoison", &EnemyAIBob::bobDrinkingPoison)
        .op("restoreBodyTexture", &EnemyAIBob::restoreBodyTexture);

} // namespace

} // namespace creak
