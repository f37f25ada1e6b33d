#pragma once

#include "platform/core/Component.h"

namespace creak {

// A volume of the first day: the house enemies sleep until the player walks into one.
// Each fires once; the first day end removes the ones left.
class DayStartTrigger : public Component {
  public:
    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kGameController = "GameController";

    Ref<Object> Bob;
    Ref<Object> Buck;
    Ref<Object> hexala;
    Ref<Object> granpa;

    void onTriggerStay(Collider& other) override;
};

} // namespace creak
