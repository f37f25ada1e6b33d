#pragma once

#include "enemies/HouseEnemyAI.h"

namespace creak {

// Hexala, one of the house enemies: the shared behaviour under Hexala's own field names.
class EnemyAIHexala : public HouseEnemyAI {
  public:
    EnemyAIHexala() : HouseEnemyAI(HouseEnemyKind::Hexala) {}
};

} // namespace creak
