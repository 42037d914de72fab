// The pieces: the mode's sheet cut into piece pictures, the random supply of the next piece, and
// the next piece becoming the falling one.
#pragma once

// Cuts the piece sheet and the fill strip of gameMode into pieceSurfaces and cellTiles (and the
// fuse tiles in Wickburn). Called by PrepareGame before every game.
void CreatePieces();

// Deals nextPiece and nextFuse (the runner's forced pieces first) and places the next-piece
// picture at nextPiecePos.
void FreshNex();

// The next piece becomes the falling piece: a new next piece is dealt, the picture slides from
// the next box into the field, its cells are derived and the statistics counted. Called by the
// set-up for the first piece and by the game loops after every landing; the caller tests for
// overlap.
void FreshCurrent();

// Lists the cell centres of the four rotations of a piece picture (kind, fuse) in pieceCells,
// column by column, top to bottom; a picture with fewer than five cells repeats its first.
void DeriveCells(int kind, int fuse);
