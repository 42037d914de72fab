// The parts of the picture generator and what they share: the set of finished pictures, the
// block drawing, the piece shapes and the colours that the game reads from the pictures.
#pragma once

#include "canvas.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Finished pictures by file name under graphics/ ("backgrounds/bonus/3.bmp").
struct PictureSet {
    std::map<std::string, Canvas> pictures;
};
// Stores a finished picture; its size must be the listed one.
void Emit(PictureSet& set, const std::string& name, Canvas canvas);
const Canvas& Find(const PictureSet& set, const std::string& name);

// --- Blocks and pieces (blocks.cpp) ---------------------------------------------------------

enum class BlockStyle { Classic, Glossy, Stone, Garbage };
// A bevelled square block of any size, lit from the top left.
void DrawBlock(Canvas& canvas, int x, int y, int size, Colour base, BlockStyle style,
               std::uint64_t seed);
Colour KindColour(int kind);

struct Cell {
    int x = 0, y = 0;
};
// Cells (columns and rows of the 4 x 4 box) of an ordinary piece kind 0..11 in a rotation.
std::vector<Cell> PieceCells(int kind, int rotation);

// Repaints every pixel whose RGB565 value is one of the colours the fire reads (fuse, charge,
// burnt) with a neighbouring colour, so a block body can never burn.
void AvoidReserved(Canvas& canvas);
// A 20 x 20 charge drawn with the colours of the given palette frame (no black pixel).
void DrawCharge(Canvas& canvas, int x, int y, int frame, int spark);

void MakeBlockPictures(PictureSet& set);
void MakeSpecialPieces(PictureSet& set); // bonus pieces, their strips, charges, detonators
// The bonus-piece pictures (80 x 80) for the sheets; kind 12..15, mode 1 Bonus or 2 Wickburn.
Canvas SpecialPiecePicture(const PictureSet& set, int kind, int mode);

// --- Other parts ------------------------------------------------------------------------
void MakeLettering(PictureSet& set);
void MakeControls(PictureSet& set);
void MakeEffects(PictureSet& set);
void MakeBackgrounds(PictureSet& set);
void MakeScreens(PictureSet& set);
void MakeFrames(PictureSet& set);
void MakeWindowIcon(PictureSet& set);
// The application icons as PNGs under DIR/hicolor/NxN/apps/.
void WriteIcons(const std::string& dir);

// Frame placement of the play screen by mode, and the field's place on the screen.
struct FrameLayout {
    int x, y, width, height;
};
inline constexpr std::array<FrameLayout, 3> kFrameLayouts = {
    FrameLayout{160, 7, 304, 581}, FrameLayout{158, 3, 308, 593}, FrameLayout{163, 20, 299, 571}};
inline constexpr int kFieldX = 181, kFieldY = 147, kFieldWidth = 260, kFieldHeight = 420;

// The visual centre of the next-piece box on the screen (x, and y below frameY).
inline constexpr int kNextCentreX = 316, kNextCentreDy = 55;

// Text of the glyph pictures: glyph i shows character i; glyph 47 is the end key.
inline constexpr const char* kGlyphCharacters = "abcdefghijklmnopqrstuvwxyz0123456789&!?/+-:\"'. ";
