#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiCallbacks.h"

#include <string>
#include <vector>

namespace creak {

// A push button. A click (pointer down and up on it) while interactable calls, in
// order, each operation of `onClickOperations` on the component at the same index
// of `onClickTargets`, by name through reflection, with the argument at that index
// of `onClickArguments` when the operation takes one (written as text: "true",
// "3", "0.5", "Menu"); then the listeners added from code.
class Button : public Selectable {
  public:
    std::vector<Ref<Component>> onClickTargets;
    std::vector<std::string> onClickOperations;
    std::vector<std::string> onClickArguments;
    UiCallbacks<> onClick;

    // What a click does, when interactable.
    void click();
    void onPointerClick(const PointerEvent& e) override;

  private:
    void callOperation(std::size_t index);
};

} // namespace creak
