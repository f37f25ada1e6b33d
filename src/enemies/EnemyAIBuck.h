#pragma once

#include "enemies/HouseResidentAI.h"

namespace creak {

// Buck, one of the residents: the shared behaviour under Buck's own field names, his
// toilet break at waypoint 4 and the electric end of his catch.
class EnemyAIBuck : public HouseResidentAI {
  public:
    Ref<Object> buckShitPosition;
    bool BuckTakeAShit = false;
    float shitTimer = 0;
    Ref<Object> electric;
    Ref<Object> playerHeadHandElectric;
    // Set in the scene: the catch ends with the taser's hit instead of the sparks.
    bool taserTaken = false;

    EnemyAIBuck() : HouseResidentAI(HouseEnemyKind::Buck) {}

    Routine Playercaught() override;

  protected:
    bool busy() const override { return BuckTakeAShit; }
    void beginPastime() override;
    void pastime() override;
};

} // namespace creak
