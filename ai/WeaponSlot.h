#pragma once
// The renderers that make up one weapon of a character.

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/components/Renderers.h"

namespace rq {

struct WeaponSlot {
    std::vector<Ref<Renderer>> models;
    static void Reflect(RecordInfo<WeaponSlot>& r) { r.Field("models", &WeaponSlot::models); }
};

}  // namespace rq
