#pragma once

#include "enemies/HouseEnemyAI.h"

namespace creak {

// Bob, one of the house enemies: the shared behaviour under Bob's own field names.
class EnemyAIBob : public HouseEnemyAI {
  public:
    EnemyAIBob() : HouseEnemyAI(HouseEnemyKind::Bob) {}
};

} // namespace creak
