/*
 * Registers the hunt-music flags under string names, so that code which holds only a name can set
 * them, as newDay in StartNewDay does through peer::write.
 */
#include "game_flow/HuntMusic.h"

#include "platform/reflect/Registry.h"

namespace creak {

// Each string has to equal the name its writers pass, letter for letter.
static const auto reflectHuntMusic = Type<HuntMusic>("HuntMusic")
                                         .field("huntByBob", &HuntMusic::huntByBob)
                                         .field("huntByBuck", &HuntMusic::huntByBuck)
                                         .field("huntByHexala", &HuntMusic::huntByHexala)
                                         .field("huntByGranpa", &HuntMusic::huntByGranpa)
                                         .field("huntByMomSpider", &HuntMusic::huntByMomSpider)
                                         .field("playerCaught", &HuntMusic::playerCaught)
                                         .field("playerGameOver", &HuntMusic::playerGameOver);

} // namespace creak
