#pragma once

#include "platform/core/Component.h"

namespace creak {

// The house's hunt-music state: the flags the house enemies raise while they hunt the
// player, and the ones the caught scenes and the game over raise, all cleared by the day
// end and the new day. The music that follows them is played from these flags.
class HuntMusic : public Component {
  public:
    bool huntByBob = false;
    bool huntByBuck = false;
    bool huntByHexala = false;
    bool huntByGranpa = false;
    bool huntByMomSpider = false;
    bool playerCaught = false;
    bool playerGameOver = false;
};

} // namespace creak
