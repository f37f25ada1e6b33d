#include "PlayerProbes.h"

#include "platform/core/Object.h"
#include "platform/reflect/Registry.h"

namespace creak::test {

void TestCrouchButton::crouching() {
    PlayerHukarSig = !PlayerHukarSig;
    ++toggles;
}

// Clears the posture whatever it was and counts the call even when already standing. Both
// arguments are ignored.
void TestCrouchButton::standUp(bool, bool) {
    PlayerHukarSig = false;
    ++standUps;
}

// Keeps the target's name, not the reference, so the record can still be read after the object is
// gone. A null target leaves an empty string, as before the first call.
void TestCaughtScenes::flashlightFollow(Ref<Object> target) {
    followed = target ? target->name() : "";
}

// Both flags true give "land nightmare gravel", both false give "land"; the word order is fixed,
// so a test can compare the whole text.
void TestSoundBank::playerLandJumpSound(bool nightmare, bool gravel) {
    last = std::string("land") + (nightmare ? " nightmare" : "") + (gravel ? " gravel" : "");
    ++played;
}

void TestSoundBank::landInWater() {
    last = "water";
    ++played;
}

void TestSoundBank::playerLandBRSound() {
    last = "hurt";
    ++played;
}

namespace {

// The strings are the lookup keys. Renaming a C++ member does not change them, but changing a
// string breaks lookups by the old name.
const auto reflectCrouch = Type<TestCrouchButton>("TestCrouchButton")
                               .field("PlayerHukarSig", &TestCrouchButton::PlayerHukarSig)
                               .field("toggles", &TestCrouchButton::toggles)
                               .field("standUps", &TestCrouchButton::standUps)
                               .op("crouching", &TestCrouchButton::crouching)
                               .op("standUp", &TestCrouchButton::standUp);
const auto reflectCaught =
    Type<TestCaughtScenes>("TestCaughtScenes")
        .field("playerFallDead", &TestCaughtScenes::playerFallDead)
        .field("playerFallDamageDead", &TestCaughtScenes::playerFallDamageDead)
        .field("followed", &TestCaughtScenes::followed)
        .op("flashlightFollow", &TestCaughtScenes::flashlightFollow);
const auto reflectSounds = Type<TestSoundBank>("TestSoundBank")
                               .field("last", &TestSoundBank::last)
                               .field("played", &TestSoundBank::played)
                               .op("playerLandJumpSound", &TestSoundBank::playerLandJumpSound)
                               .op("landInWater", &TestSoundBank::landInWater)
                               .op("playerLandBRSound", &TestSoundBank::playerLandBRSound);
const auto reflectEnemy = Type<TestEnemy>("TestEnemy")
                              .field("toldDead", &TestEnemy::toldDead)
                              .op("playerFallDead", &TestEnemy::playerFallDead);
const auto reflectFlags = Type<TestGameFlags>("TestGameFlags")
                              .field("mirror", &TestGameFlags::mirror)
                              .field("nightmare", &TestGameFlags::nightmare)
                              .field("haveGuest", &TestGameFlags::haveGuest)
                              .field("inventoryChecks", &TestGameFlags::inventoryChecks)
                              .op("CheckInventory", &TestGameFlags::CheckInventory);
const auto reflectPart = Type<TestRagdollPart>("TestRagdollPart")
                             .field("force", &TestRagdollPart::force)
                             .field("torque", &TestRagdollPart::torque)
                             .field("dir", &TestRagdollPart::dir);

} // namespace

} // namespace creak::test
