#include "app/GameSetup.h"

#include "platform/core/Engine.h"

namespace creak {

void setUpGame(Engine&) {}

} // namespace creak
