#pragma once

#include "platform/core/Component.h"

namespace creak::test {

// Stand-ins for the components the noise and the eye talk to by field name. One house
// enemy type carries the hearing and sight fields of all four enemies, so a test can
// tell whether an enemy was given its own names or another's.
class TestHouseEnemy : public Component {
  public:
    bool bobHearObject = false;
    bool buckHearObject = false;
    bool hexalaHearObject = false;
    bool granpaHearObject = false;
    // Set at the start so that telling visibly clears them.
    bool startTimerSearch = true;
    bool BobSearching = true;
    bool buckSearching = true;
    bool HexalaSearching = true;
    bool GranpaSearching = true;
    bool resetSafeTimer = true;
    float timerSearch = 5;

    bool seePlayer = false;
    bool playerBur = false;
    bool playerHidingNotTouch = false;
    bool BobDrinkingKaffe = false;
    bool BuckTakeAShit = false;
    bool granpaSleeping = false;
};

class TestSpider : public Component {
  public:
    bool spiderHearObject = false;
    bool startSearch = true;
    float searchTimer = 5;
};

// The player's crouch button.
class TestCrouch : public Component {
  public:
    bool PlayerHukarSig = false;
};

// A hiding spot's trigger volume.
class TestHideSpot : public Component {
  public:
    bool blockEnemyEye = false;
};

// A producer of object noises at its own pose, as the falling objects raise them.
class TestNoiseMaker : public Component {
  public:
    Ref<Object> spawnObject;
    Ref<Object> spawnObjectGrandpa;
    Ref<Object> GameController;
    bool GrampsHear = false;
    bool BobBuckHexalaIgnore = false;
    void makeNoise();
};

} // namespace creak::test
