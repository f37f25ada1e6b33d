#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace creak::test {

// A component with the field kinds a clip can drive and operations clip events call;
// it records every call with the game time it came at.
class TestLamp : public Component {
  public:
    float intensity = 0;
    bool lit = false;
    Color color = Color::white();

    struct Call {
        std::string what; // "creak", "settle open", "step 1", "step 0.5"
        double time;
    };
    std::vector<Call> calls;
    std::string switchTo; // the clip "switchClip" switches the Animation to, from inside an event

    void creak();
    void settle(const std::string& state);
    void step(float strength);
    void count(int n);
    void switchClip();
    int callsOf(const std::string& what) const;
};

} // namespace creak::test
