// CheckFuse, first half: the fire. It starts at the middles of the detonator cell's four sides and
// runs pixel by pixel along every connected fuse, painting what it burns with the burnt colour so
// that nothing burns twice. Cell centres passed score. Without a charge reached, all is undone.
#include "field/charges.h"
#include "field/fuse_field.h"
#include "field/game_frame.h"
#include "field/game_state.h"
#include "field/play_panels.h"
#include "fuse/detonation.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/sounds.h"

#include <cmath>

std::uint32_t fuseColourA = 0, fuseColourB = 0, chargeColourEdge = 0, chargeColourCentre = 0;
std::array<FirePoint, kMaxBurnFronts + 1> burnFronts{};
int burnFrontCount = 0;
std::array<FirePoint, 201> ignitedCharges{};
int ignitedCount = 0;

namespace {

constexpr double kMaxPointsPerCell = 7500;

// Left, right, up, down: the order in which a front looks around.
constexpr int kNeighbourX[4] = {-1, 1, 0, 0};
constexpr int kNeighbourY[4] = {0, 0, -1, 1};

void SampleFireColours() {
    const Surface& longPiece = PieceSurface(0, 0, 0);
    fuseColourA = ReadPixel(longPiece, 0, 29);
    fuseColourB = ReadPixel(longPiece, 0, 30);
    const Surface& tile = At(fuseCellTiles, PhaseFrame(chargeTilePhase), "fuseCellTiles");
    chargeColourEdge = ReadPixel(tile, 0, 0);
    chargeColourCentre = ReadPixel(tile, 10, 10);
}

void AddFront(int x, int y) {
    burnFrontCount += 1;
    At(burnFronts, burnFrontCount, "burnFronts") = {x, y};
}

// What one detonation has scored so far.
struct FireScore {
    double pointsPerCell = 0;
    int cells = 0;
};

// A front that has moved onto a cell centre scores it; each cell makes the next one worth more.
void ScoreCell(FireScore& fire) {
    game.score += static_cast<std::int64_t>(std::floor(fire.pointsPerCell));
    fire.pointsPerCell *= 1 + game.level / 40.0;
    if (fire.pointsPerCell > kMaxPointsPerCell) fire.pointsPerCell = kMaxPointsPerCell;
    game.lines += 1;
    fire.cells += 1;
}

// One step of front i: move onto the burnable neighbours (a horizontal and a vertical one
// together move it diagonally) and start a new front on every other burnable neighbour. A front
// with nowhere to go dies: the last front takes its slot and is visited in the next pass.
void StepFront(int i, FireScore& fire) {
    Surface& field = fieldSurfaces[0];
    FirePoint& front = At(burnFronts, i, "burnFronts");
    const int x = front.x, y = front.y;
    int newX = x, newY = y;
    bool moved = false;
    for (int k = 0; k < 4; ++k) {
        if (!Burnable(ReadPixel(field, x + kNeighbourX[k], y + kNeighbourY[k]))) continue;
        if (kNeighbourX[k] != 0) newX = x + kNeighbourX[k];
        if (kNeighbourY[k] != 0) newY = y + kNeighbourY[k];
        moved = true;
    }
    if (!moved) {
        front = At(burnFronts, burnFrontCount, "burnFronts");
        burnFrontCount -= 1;
        return;
    }
    front = {newX, newY};
    PlotPixel(field, newX, newY);
    if (newX % 20 == 10 && newY % 20 == 10) ScoreCell(fire);

    for (int k = 0; k < 4; ++k) {
        const int bx = x + kNeighbourX[k], by = y + kNeighbourY[k];
        if (!Burnable(ReadPixel(field, bx, by))) continue;
        AddFront(bx, by);
        PlotPixel(field, bx, by);
    }
}

// Every fifth pass shows a frame: the field burning, the detonator, the shock rings.
void DrawFireFrame(ShockRings& rings) {
    DrawFuseField();
    DrawFallingPiece();
    DrawShockRings(rings);
    FlipAndClear(0);
}

void FindIgnitedCharges() {
    ignitedCount = 0;
    for (int k = 1; k <= chargeCount; ++k) {
        const ChargeCell& charge = At(chargeCells, k, "chargeCells");
        if (ReadPixel(fieldSurfaces[0], charge.x + 9, charge.y + 9) != kBurntPixel) continue;
        ignitedCount += 1;
        At(ignitedCharges, ignitedCount, "ignitedCharges") = {charge.x + 9, charge.y + 9};
    }
}

} // namespace

bool Burnable(std::uint32_t pixel) {
    if (pixel == 0 || pixel == kBurntPixel) return false;
    return pixel == fuseColourA || pixel == fuseColourB || pixel == chargeColourEdge ||
           pixel == chargeColourCentre;
}

void DrawShockRings(ShockRings& rings) {
    const int r = rings.radius;
    if (r >= 256) return;
    const int shade = 256 - r;
    SetFillStyle(backBuffer, 1);
    SetForeColor(backBuffer, RGB(shade, shade, shade));
    DrawCircle(backBuffer, rings.centreX, rings.centreY, r);
    if (r > 3) {
        SetForeColor(backBuffer, RGB(shade, shade, 0));
        DrawCircle(backBuffer, rings.centreX, rings.centreY, r - 3);
    }
    if (r > 6) {
        SetForeColor(backBuffer, RGB(shade, 0, 0));
        DrawCircle(backBuffer, rings.centreX, rings.centreY, r - 6);
    }
    SetFillStyle(backBuffer, 0);
    rings.radius += 5;
}

void CheckFuse() {
    ScreenScope scope("burning");
    fuseBurning = 1;
    const int px = game.pieceX, py = game.pieceY;
    ShockRings rings{px + 231, py + 177, 1};
    SampleFireColours();

    // The middles of the detonator cell's sides: its own first column and row on the left and
    // top, the neighbours' first column and row on the right and bottom.
    burnFrontCount = 0;
    AddFront(px + 40, py + 30);
    AddFront(px + 60, py + 30);
    AddFront(px + 50, py + 20);
    AddFront(px + 50, py + 40);

    SaveField();
    int pass = 0;
    ignitedCount = 0;
    const std::int64_t savedScore = game.score;
    const int savedLines = game.lines;
    FireScore fire{static_cast<double>(game.level + 1), 0};
    PlaySfx(kSoundHiss);

    // One pass steps every front once, the fronts it adds included; the fire thus advances a
    // pixel a pass along every branch.
    while (burnFrontCount > 0) {
        for (int i = 1; i <= burnFrontCount; ++i) StepFront(i, fire);
        pass += 1;
        if (pass > 4) {
            pass = 0;
            DrawFireFrame(rings);
        }
    }
    StopSfx(kSoundHiss);

    FindIgnitedCharges();
    if (ignitedCount == 0) {
        // A fizzle costs the detonator and nothing else: field, score and cell counter return.
        PlaySfx(kSoundZap);
        game.score = savedScore;
        game.displayedScore = savedScore;
        game.lines = savedLines;
        game.displayedLines = savedLines;
        RestoreField();
        FlashScore2(0);
        FinishDetonation();
        return;
    }
    DetonationAftermath(game.score - savedScore, fire.cells, rings);
}
