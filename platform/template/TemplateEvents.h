#pragma once
// The vehicle template's notifications: a player car was spawned (with its player handler) and
// the drive is over (raised a moment after the end was declared).

#include "platform/engine/Notification.h"
#include "platform/engine/World.h"

namespace rq {

class PlayerHandler;

struct TemplateEvents {
    Notification<PlayerHandler*> playerSpawned;
    Notification<> playerDied;
};

inline TemplateEvents& TemplateNotifications(World& world) { return world.Shared<TemplateEvents>(); }

}  // namespace rq
