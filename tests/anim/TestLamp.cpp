/*
 * Gives the tests a component that clips can drive and call. Each operation appends a label and
 * the current game time to one list, so a test can check what was called, how often and when. The
 * registration at the end makes the fields and operations reachable by name.
 */
#include "anim/TestLamp.h"

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/reflect/Registry.h"

#include <algorithm>
#include <sstream>

namespace creak::test {

void TestLamp::creak() {
    calls.push_back({"creak", time().time});
}
void TestLamp::settle(const std::string& state) {
    calls.push_back({"settle " + state, time().time});
}

void TestLamp::step(float strength) {
    // The stream prints 1 as "1" and 0.5 as "0.5", where std::to_string would give "1.000000" and
    // "0.500000".
    std::ostringstream s;
    s << "step " << strength;
    calls.push_back({s.str(), time().time});
}

void TestLamp::count(int n) {
    calls.push_back({"count " + std::to_string(n), time().time});
}

void TestLamp::switchClip() {
    calls.push_back({"switchClip", time().time});
    // Needs an Animation on the same object as the lamp.
    object().get<Animation>()->play(switchTo);
}

// The whole label must match, so "step" does not count a call recorded as "step 1".
int TestLamp::callsOf(const std::string& what) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
}

static const auto reflectTestLamp = Type<TestLamp>("TestLamp")
                                        .field("intensity", &TestLamp::intensity)
                                        .field("lit", &TestLamp::lit)
                                        .field("color", &TestLamp::color)
                                        .op("creak", &TestLamp::creak)
                                        .op("settle", &TestLamp::settle)
                                        .op("step", &TestLamp::step)
                                        .op("count", &TestLamp::count)
                                        .op("switchClip", &TestLamp::switchClip);

} // namespace creak::test
