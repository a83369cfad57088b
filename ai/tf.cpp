/*
 * As bindable operations, the two methods enable or disable the MonsterAI that GetComponent finds,
 * and do nothing without one.
 */
#include "ai/tf.h"

#include "ai/MonsterAI.h"
#include "platform/engine/Object.h"

namespace rq {

void tf::tfq() {
    if (auto* brain = GetComponent<MonsterAI>()) brain->SetEnabled(true);
}

void tf::intfq() {
    if (auto* brain = GetComponent<MonsterAI>()) brain->SetEnabled(false);
}

void tf::Reflect(TypeInfo<tf>& t) { t.Base<Behaviour>().Operation("tfq", &tf::tfq).Operation("intfq", &tf::intfq); }

}  // namespace rq
