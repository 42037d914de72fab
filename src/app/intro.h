// The introduction: a star field streams from the centre while the title picture grows, holds
// and shrinks. Takes no input and cannot be skipped.
#pragma once

void Introduction();
void DrawStars();
