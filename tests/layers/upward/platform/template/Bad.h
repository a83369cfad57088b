#pragma once
// A package header that reaches up into the game.
#include "core/PrefKeys.h"
