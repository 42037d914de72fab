// The synthesised sound effects: one recipe per stem of the effect slots.
#pragma once

#include "dsp.h"

#include <vector>

struct EffectRecipe {
    const char* stem;
    Clip (*make)();
    double peakDb; // level the finished clip is scaled to; at most -3 dBFS, so that an effect
                   // over the music and a voice seldom reaches full scale
};

// Every effect stem with its recipe, in slot order.
const std::vector<EffectRecipe>& EffectRecipes();
