// The LineClear piece's two effects on a whole row.
#pragma once

// Landed: the piece sweeps to the left edge of its row and pushes the row out to the right;
// every column above drops by one cell as the push passes it.
void SingleClear();
// Flipped: the piece flies back to the top, a new row of 13 random blocks opens out there and
// the blocks fall one after another onto their columns.
void SingleFall();
