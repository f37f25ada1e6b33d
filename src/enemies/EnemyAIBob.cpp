#include "enemies/EnemyAIBob.h"

#include "enemies/HouseEnemyFields.h"

namespace creak {

void EnemyAIBob::bobDrinkingPoison() {}

namespace {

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
        .op("bobDrinkingPoison", &EnemyAIBob::bobDrinkingPoison);

} // namespace

} // namespace creak
