// The style sheets of the tunes, one per track number.
#pragma once

#include "composer.h"

// The style of a track number, or nullptr for the fanfare (35) and untitled numbers.
const Style* StyleForTrack(int track);
