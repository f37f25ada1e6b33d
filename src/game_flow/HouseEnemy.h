#pragma once

namespace creak {

class Component;
class Object;

// The day cycle puts the house enemies to sleep and wakes them by switching their
// behaviour and their navigation agent; the behaviour is whichever component of the
// enemy keeps its catch flag, so each enemy's own behaviour type serves.
namespace houseEnemy {

Component* behaviour(const Object* enemy);
void setAwake(const Object* enemy, bool awake);
void setAgentEnabled(const Object* enemy, bool enabled);
// The head look-at motor is the component with a look weight on its carrier.
void switchOffHeadMotor(const Object* carrier);

// Wakes the spider of the game controller's `spiderMom`, when the scene holds one: its
// behaviour and agent on, its reset 0.1 s on (an earlier pending reset is dropped).
void wakeSpider(const Object* gameController);

} // namespace houseEnemy

} // namespace creak
