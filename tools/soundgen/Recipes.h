#pragma once
// The recipes of the game's generated sounds, one function each.

#include <span>

#include "tools/soundgen/Synth.h"

namespace rq::soundgen {

struct SoundRecipe {
    const char* name;  // file name without ".wav"
    bool loops;        // made to repeat without a seam
    Buffer (*make)();
};

std::span<const SoundRecipe> Recipes();

}  // namespace rq::soundgen
