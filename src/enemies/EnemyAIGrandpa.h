#pragma once

#include "enemies/HouseEnemyAI.h"

namespace creak {

// Grandpa, one of the house enemies: the shared behaviour under Grandpa's own field names.
class EnemyAIGrandpa : public HouseEnemyAI {
  public:
    EnemyAIGrandpa() : HouseEnemyAI(HouseEnemyKind::Grandpa) {}

    // Destroys every marker Grandpa follows (the day end clears the night's noises).
    void destroyNPoints();
};

} // namespace creak
