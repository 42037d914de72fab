// The ColumnClear piece's two effects on its own column.
#pragma once

// Landed: every cell below the piece pops out as a growing bubble while the piece sinks to the
// bottom, and the column above slides down behind it.
void ColumnClear();
// Flipped: the piece sinks down the column and fills every empty cell it passes with a new
// block, down to the first occupied cell.
void ColumnFill();
