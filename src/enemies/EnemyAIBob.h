#pragma once

#include "enemies/HouseResidentAI.h"

#include <string>

namespace creak {

// Bob, one of the residents: the shared behaviour under Bob's own field names, his
// coffee break at waypoint 5 and the rat poison the player may put in his coffee.
class EnemyAIBob : public HouseResidentAI {
  public:
    Ref<Object> Kaffekopp;
    Ref<Object> KaffekoppBobHand;
    Ref<Object> Kaffe;
    bool BobDrinkingKaffe = false;
    float kaffeTimer = 0;
    bool poisonKaffe = false;
    bool dieTimerStart = false;
    float dieTimer = 0;
    bool drinkingPoison = false;
    Ref<Object> Ragdoll;
    Ref<Object> BobBody;
    std::string normalTexture;
    std::string normalTextureNM;
    std::string poisonTexture;
    std::string poisonTextureNM;
    // The texts saying Bob is gone after the poison, by difficulty.
    Ref<Object> bobGoneNormalText;
    Ref<Object> bobGoneEasyText;
    Ref<Object> bobGoneHardText;
    Ref<Object> bobGoneExtremeText;

    EnemyAIBob() : HouseResidentAI(HouseEnemyKind::Bob) {}

    // Bob falls from the poison: his ragdoll in his place and the gone text, unless the
    // player has already won.
    void bobDrinkingPoison();
    // His own skin back, undoing the poisoned look (when shot, and at a day end).
    void restoreBodyTexture();
    void hitByGunEffects() override;
    Routine Playercaught() override;

  protected:
    bool busy() const override { return BobDrinkingKaffe; }
    bool poisoned() const override { return drinkingPoison; }
    void beginPastime() override;
    void pastime() override;
    void poisonEffects() override { bobDrinkingPoison(); }

  private:
    void drinkCoffee();
    void poisonCountdown();
    void setBodyTexture(const std::string& normal, const std::string& nightmareGame);
};

} // namespace creak
