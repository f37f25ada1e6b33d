#pragma once

#include "enemies/HouseEnemyAI.h"

namespace creak {

// Buck, one of the house enemies: the shared behaviour under Buck's own field names.
class EnemyAIBuck : public HouseEnemyAI {
  public:
    EnemyAIBuck() : HouseEnemyAI(HouseEnemyKind::Buck) {}
};

} // namespace creak
