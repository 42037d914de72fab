// The synthesised sound effects: one recipe per stem of the effect slots.
#pragma once

#include "dsp.h"

#include <vector>

struct EffectRecipe {
    const char* stem;
    Clip (*make)();
    double loudnessDba; // the loudness the finished clip is levelled to (LoudnessDba)
};

// The highest peak of an effect, so that an effect over the music and a voice seldom reaches
// full scale.
inline constexpr double kEffectPeakDb = -3.0;

// Every effect stem with its recipe, in slot order.
const std::vector<EffectRecipe>& EffectRecipes();
