#include "ui/Menu.h"

#include "platform/engine/World.h"
