#pragma once
// A device header that reaches up into the engine: the check must name it.
#include "platform/engine/World.h"
