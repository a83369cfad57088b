#pragma once
// The vehicle template's notifications: a player car was spawned (with its player handler) and
// the drive is over (raised a moment after the end was declared).

#include "platform/engine/Notification.h"

namespace rq {

class World;

class PlayerHandler;

struct TemplateEvents {
    Notification<PlayerHandler*> playerSpawned;
    Notification<> playerDied;
};

TemplateEvents& TemplateNotifications(World& world);

}  // namespace rq
