/*
 * Finds an enemy's parts by the fields or operations they expose, not by concrete type, and
 * switches them on or off. Whatever is not found is skipped.
 */
#include "game_flow/HouseEnemy.h"

#include "platform/core/Component.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/reflect/PeerFields.h"

namespace creak::houseEnemy {

Component* behaviour(const Object* enemy) {
    return peer::withField(enemy, "playerGetCaught");
}

void setAwake(const Object* enemy, bool awake) {
    if (Component* b = behaviour(enemy)) b->setEnabled(awake);
    setAgentEnabled(enemy, awake);
}

void setAgentEnabled(const Object* enemy, bool enabled) {
    if (auto* agent = enemy ? enemy->get<NavMeshAgent>() : nullptr) agent->setEnabled(enabled);
}

void switchOffHeadMotor(const Object* carrier) {
    if (Component* motor = peer::withField(carrier, "weight")) motor->setEnabled(false);
}

void wakeSpider(const Object* gameController) {
    constexpr float kResetDelay = 0.1f;
    const Value spider = peer::read(gameController, "spiderMom");
    const Ref<Object>* mom = spider.as<Ref<Object>>();
    // The spider's behaviour is known by its Reser operation; without it nothing is woken.
    Component* ai = mom ? peer::withOperation(mom->get(), "Reser") : nullptr;
    if (!ai) return;
    // Cancelling first leaves a single pending Reser, timed from this call.
    ai->cancelInvoke("Reser");
    ai->setEnabled(true);
    setAgentEnabled(&ai->object(), true);
    ai->invoke("Reser", kResetDelay);
}

} // namespace creak::houseEnemy
