// The piece catalogue: pictures cut from the mode's sheet, cells read from the pictures, and the
// random supply of pieces. There is no table of shapes; whatever the sheet shows is the piece.
#include "field/pieces.h"

#include "field/charges.h"
#include "field/game_frame.h"
#include "field/game_state.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/random.h"

#include <string>

namespace {

constexpr int kBoxSize = 80;

// Cuts one sheet, two kinds a row in the four rotations each, into fuse pattern `fuse` for the
// rows y = 0 .. lastRowY. A rectangle below a shorter sheet copies nothing and stays black.
void CutSheet(int fuse, int lastRowY) {
    int kind = -1, rotation = 0;
    for (int y = 0; y <= lastRowY; y += kBoxSize) {
        for (int x = 0; x <= 560; x += kBoxSize) {
            if (x == 0 || x == 320) ++kind;
            Surface& picture = PieceSurface(kind, rotation, fuse);
            BltColorFill(picture, {}, 0);
            BltOpaque(picture, 0, 0, kBoxSize, kBoxSize, pieceSheetSurface, x, y, kBoxSize,
                      kBoxSize);
            rotation = (rotation + 1) % 4;
        }
    }
}

// A bonus piece (or charge, detonator) looks the same in every rotation.
void CutSingle(int kind, int x) {
    for (int rotation = 0; rotation < 4; ++rotation) {
        Surface& picture = PieceSurface(kind, rotation, 0);
        BltColorFill(picture, {}, 0);
        BltOpaque(picture, 0, 0, kBoxSize, kBoxSize, pieceSheetSurface, x, 480, kBoxSize, kBoxSize);
    }
}

void LoadSheet(const char* path, int height) {
    LoadSurface(pieceSheetSurface, path, 640, height, 0);
}

// Writes a count into the statistics panel: right-aligned, the last digit at x = 60.
void WriteStatCount(int kind, int count) {
    const std::string digits = std::to_string(count);
    int x = 60 - 10 * (static_cast<int>(digits.size()) - 1);
    for (char d : digits) {
        BltOpaque(statusPanelSurface, x, 30 * kind + 10, 10, 10,
                  At(statDigits, d - '0', "statDigits"), 0, 0, 10, 10);
        x += 10;
    }
}

} // namespace

void CreatePieces() {
    static const char* const sheets[3] = {"\\graphics\\classicpieces.bmp",
                                          "\\graphics\\bonuspieces.bmp",
                                          "\\graphics\\piecefuse1.bmp"};
    static const char* const fills[3] = {"\\graphics\\classicfill.bmp", "\\graphics\\bonusfill.bmp",
                                         "\\graphics\\fusefill.bmp"};
    const int mode = game.gameMode;
    if (mode < 0 || mode >= kModeCount) Fatal("no pieces for game mode " + std::to_string(mode));

    LoadSheet(sheets[mode], mode == kClassicMode ? 320 : 560);
    CutSheet(0, mode == kClassicMode ? 320 : 400);
    if (mode == kBonusMode) {
        for (int i = 0; i < 4; ++i) CutSingle(kFirstBonusPiece + i, 80 * i);
    } else if (mode == kWickburnMode) {
        CutSingle(kChargePiece, 0);
        CutSingle(kDetonatorPiece, 80);
        for (int i = 0; i < 8; ++i) {
            Surface& tile = At(fuseCellTiles, i, "fuseCellTiles");
            BltColorFill(tile, {}, 0);
            BltOpaque(tile, 0, 0, 20, 20, pieceSheetSurface, 208 + 20 * i, 500, 20, 20);
        }
        LoadSheet("\\graphics\\piecefuse2.bmp", 480);
        CutSheet(1, 400);
        LoadSheet("\\graphics\\piecefuse3.bmp", 480);
        CutSheet(2, 400);
    }

    LoadSurface(fillStripSurface, fills[mode], 100, 20, 0);
    for (int i = 0; i < 5; ++i) {
        Surface& tile = At(cellTiles, i, "cellTiles");
        BltColorFill(tile, {}, 0);
        BltOpaque(tile, 0, 0, 20, 20, fillStripSurface, 20 * i, 0, 20, 20);
    }
}

void FreshNex() {
    int r = 0, fuse = 0;
    if (!forcedNextPieces.empty()) {
        r = forcedNextPieces.front().kind;
        fuse = forcedNextPieces.front().fuse;
        forcedNextPieces.pop_front();
    } else if (game.gameMode == kWickburnMode) {
        // Charges and detonators come three times as often as one ordinary kind; no detonator
        // while there is no charge to light.
        do {
            r = Int(Rnd() * 18);
            fuse = Int(Rnd() * 3);
            if (r >= kFirstBonusPiece) fuse = 0;
            if (r == 14 || r == 15) r = kChargePiece;
            if (r == 16 || r == 17) r = kDetonatorPiece;
        } while (r == kDetonatorPiece && chargeCount == 0);
    } else {
        r = Int(Rnd() * game.pieceKindCount);
        fuse = 0;
        if (r == kFirstBonusPiece) r = Int(Rnd() * 4 + kFirstBonusPiece);
    }
    game.nextPiece = r;
    game.nextFuse = fuse;

    game.nextPiecePos.x = (r == 0 || r == 2 || r == 11) ? 296 : 291;
    int y = game.frameY + 45;
    if (r == 0) y -= 5;
    if (r == 2) y -= 10;
    if (r >= 8 && r <= 10) y -= 5;
    if (r >= kFirstBonusPiece) y -= 5;
    game.nextPiecePos.y = y;
}

void DeriveCells(int kind, int fuse) {
    for (int q = 0; q < 4; ++q) {
        const Surface& picture = PieceSurface(kind, q, fuse);
        auto& cells = game.pieceCells[static_cast<std::size_t>(q)];
        int k = -1;
        for (int x = 10; x <= 70; x += 20) {
            for (int y = 10; y <= 70; y += 20) {
                if (ReadPixel(picture, x, y) == 0) continue;
                ++k;
                At(cells, k, "piece cells") = {x, y};
            }
        }
        if (k < 0)
            Fatal("the picture of piece " + std::to_string(kind) + " (rotation " +
                  std::to_string(q) + ", fuse " + std::to_string(fuse) + ") has no cell");
        for (int slot = k + 1; slot < 5; ++slot) cells[static_cast<std::size_t>(slot)] = cells[0];
    }
}

void FreshCurrent() {
    game.currentPiece = game.nextPiece;
    game.currentFuse = game.nextFuse;
    game.currentRotation = 0;
    int sx = game.nextPiecePos.x;
    const int sy = game.nextPiecePos.y;
    FreshNex();
    if (game.gameMode != kWickburnMode) game.currentFuse = 0;

    const int kind = game.currentPiece;
    game.pieceX = (kind == 0 || kind == 2 || kind == 11 || kind == kQuakePiece) ? 100 : 80;
    game.pieceY = (kind == 0 || kind == 2 || kind == 10 || kind >= kFirstBonusPiece) ? -20 : 0;
    const Surface& picture = PieceSurface(kind, 0, game.currentFuse);

    {
        // The next-box picture grows from 40 to 80 pixels while it slides into the field.
        ScreenScope scope("entry");
        const int endY = kFieldScreenY + game.pieceY;
        const int endX = kFieldScreenX + game.pieceX;
        int size = 40;
        for (int y = sy; y <= endY; y += 5) {
            if (size < 80) {
                size += 2;
                sx -= 1;
            }
            if (sx > endX) --sx;
            if (sx < endX) ++sx;
            DrawGameScreen();
            BltKeyed(backBuffer, sx, y, size, size, picture, 0, 0, kBoxSize, kBoxSize);
            FlipAndClear(0);
        }
    }

    DeriveCells(kind, game.currentFuse);

    int& count = At(game.pieceStats, kind, "pieceStats");
    count += 1;
    WriteStatCount(kind, count);

    DrawGameScreen();
    DrawFallingPiece();
    FlipAndClear(0);
}
