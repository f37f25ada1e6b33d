#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace creak {

// On the game controller: removes the object-noise markers once every listening house
// enemy has searched its noise and gone back to wandering. Each enemy reports that it is
// done through its flag here; a new noise clears the flags again.
class EnemyHearObjectCheck : public Component {
  public:
    Ref<Object> gameController;
    bool bobDoneSearching = false;
    bool buckDoneSearching = false;
    bool hexalaDoneSearching = false;
    // The markers found by the last clean-up.
    std::vector<Ref<Object>> NPoints;

    void update() override;

    // Removes every object-noise marker and leaves the flags alone (the day end).
    void CleanTempNav();

  private:
    void cleanUp();
    bool haveGuest() const;
};

} // namespace creak
