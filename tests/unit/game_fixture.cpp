// The in-memory game of the game tests.
#include "game_fixture.h"

#include "field/charges.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/startup.h"
#include "shell/controls.h"
#include "shell/graphics.h"

#include <fstream>
#include <unistd.h>
#include <vector>

namespace testgame {

namespace {

// A solid 24-bit bitmap file.
void WriteBmp(const std::filesystem::path& path, int w, int h, std::uint8_t r, std::uint8_t g,
              std::uint8_t b) {
    std::filesystem::create_directories(path.parent_path());
    // Bitmap rows are padded to a multiple of four bytes: 26 pixels take 78 bytes and are stored
    // as 80.
    const int rowBytes = (w * 3 + 3) / 4 * 4;
    const std::uint32_t size = 54 + static_cast<std::uint32_t>(rowBytes * h);
    std::vector<std::uint8_t> file(size, 0);
    // Bitmap headers store their numbers with the lowest byte first, whatever the byte order of
    // the machine.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, size);
    // The pixels start at byte 54, after a file header of 14 bytes and an info header of 40. The
    // positive height means bottom row first, which makes no difference in a picture of one
    // colour.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::size_t at = 54 + static_cast<std::size_t>(y * rowBytes + x * 3);
            // A 24-bit bitmap stores each pixel as blue, green, red.
            file[at] = b;
            file[at + 1] = g;
            file[at + 2] = r;
        }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(size));
}

void Solid(Surface& s, int w, int h, std::uint16_t raw) {
    CreateBlankSurface(s, w, h, 0);
    BltColorFill(s, {}, raw);
}

void Black(Surface& s, int w, int h) {
    Solid(s, w, h, 0);
}

} // namespace

// The colours differ from each other, from black and from kPieceColour, so RowAt can tell which
// tile a pixel came from. The index must be 0 to 4, as it is not checked.
std::uint16_t TileColour(int i) {
    static const std::uint16_t colours[5] = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F};
    return colours[i];
}

void GameTest::SetUp() {
    // The process number in the name keeps test programs running at the same time out of each
    // other's folders. The pictures have to be there before a test raises a level or ends a game.
    folder =
        std::filesystem::temp_directory_path() / ("brixella-game-" + std::to_string(::getpid()));
    for (const char* mode : {"classic", "bonus", "wickburn"})
        for (int n = 0; n <= 20; ++n)
            WriteBmp(folder / "graphics" / "backgrounds" / mode / (std::to_string(n) + ".bmp"), 4,
                     3, static_cast<std::uint8_t>(10 * n + 20), 80, 120);
    WriteBmp(folder / "graphics" / "megabomb1.bmp", 4, 4, 90, 90, 90);
    WriteBmp(folder / "graphics" / "gameover.bmp", 26, 42, 0, 0, 200); // loaded as a game ends
    SetProgramFolder(folder.string());

    InitScreen();
    // The count goes up before the action runs, so an action sees 1 on the first frame after a
    // reset. The hook holds this fixture's address, and TearDown must remove it.
    headless::SetFrameHook([this] {
        ++frames;
        if (frameAction) frameAction();
    });
    CreateBlankSurface(backgroundSurface, kScreenWidth, kScreenHeight, 0);
    for (Surface& field : fieldSurfaces) {
        Black(field, kFieldWidth, kFieldHeight);
        AttachClip(field, fieldClipRect);
        SetForeColor(field, 0);
        SetFillColor(field, 0);
        SetFillStyle(field, 0);
    }
    for (int i = 0; i < 5; ++i)
        Solid(cellTiles[static_cast<std::size_t>(i)], 20, 20, TileColour(i));
    Black(cellTiles[5], 20, 20);
    for (Surface& tile : scratchTiles) Black(tile, 50, 50);
    // The piece pictures start without cells. A test has to paint a kind before deriving its
    // cells, or DeriveCells throws.
    for (Surface& piece : pieceSurfaces) Black(piece, 80, 80);
    for (Surface& digit : digitTiles) Solid(digit, 29, 36, 0x4208);
    Black(digitTiles[10], 29, 36);
    // Every digit gets its own colour, 0x0100 + d or 0x0200 + d, so a test can read a printed
    // number from single pixels.
    for (std::size_t d = 0; d < 10; ++d) {
        Solid(statDigits[d], 10, 10, static_cast<std::uint16_t>(0x0100 + d));
        Solid(scoreDigits[d], 20, 20, static_cast<std::uint16_t>(0x0200 + d));
    }
    Surface* const banners[5] = {&singleBanner, &doubleBanner, &tripleBanner, &quadrelBanner,
                                 &megaQuadrelBanner};
    for (int i = 0; i < 5; ++i) Solid(*banners[i], 220, 40, static_cast<std::uint16_t>(0x3000 + i));
    Black(bannerSurface, 220, 40);
    for (Surface& spark : sparkFrames) Solid(spark, 11, 11, 0xFFFF);
    for (Surface& frame : explosionFrames) Solid(frame, 64, 64, 0xFD20);
    for (Surface& frame : blastFrames) Solid(frame, 80, 80, 0xFD20);
    Solid(megabombSurfaces[0], 40, 40, 0xF800);
    for (std::size_t i = 1; i < 6; ++i) Solid(megabombSurfaces[i], 40, 40, 0x8410);
    Solid(statusPanelSurface, 70, 480, 0x1082);
    for (std::size_t i = 0; i < 3; ++i) CreateBlankSurface(frameSurfaces[i], 310, 600, 0);
    Solid(earthSurface, 800, 40, 0x8200);
    Solid(lineArrowSurface, 220, 20, 0xAAAA);
    Solid(columnArrowSurface, 220, 20, 0xAAAA);
    Black(rowStripSurface, 260, 20);
    Black(playPanelSurface, 275, 116);
    Black(typeLabelSurface, 125, 40);
    Black(pieceStatsSurface, 70, 20);

    // The game state and the input flags are global and outlive a test, so they are put back here.
    // The settings below must follow this line, which would wipe them.
    game = GameState{};
    FillFallDelayTable();
    game.gameMode = 0;
    game.gameType = 0;
    game.pieceKindCount = 7;
    game.frameX = 160;
    game.frameY = 7;
    game.frameWidth = 304;
    game.frameHeight = 581;
    particles = {};
    garbageBlocks = {};
    forcedNextPieces.clear();
    chargeCount = 0;
    programRunning = true;
    pauseRequested = 0;
    inputLeft = inputRight = inputDown = inputFlip = false;
    leftLatch = rightLatch = downLatch = flipLatch = false;
    for (int& key : keyState) key = 0;
    // This comes last, so frames shown during the set-up do not count towards a test.
    frames = 0;
}

void GameTest::TearDown() {
    // The keys named here are released for each test. Tests that hold others, such as Space or Q,
    // release them themselves.
    for (int key : {kKeyLeft, kKeyRight, kKeyDown, kKeyUp, kKeyEscape, kKeyF10})
        headless::SetKey(key, false);
    headless::SetFrameHook(nullptr);
    std::filesystem::remove_all(folder);
}

void GameTest::Row(int row, const std::string& pattern) {
    // A failed ASSERT leaves only this function, so the test goes on with the row unchanged.
    ASSERT_EQ(pattern.size(), 13u);
    for (int c = 0; c < 13; ++c) {
        const char cell = pattern[static_cast<std::size_t>(c)];
        const int x = 20 * c, y = 20 * row;
        // '.' empties the cell, '#' stands for tile 0, and a digit picks the tile of that number.
        if (cell == '.')
            BltColorFill(fieldSurfaces[0], {x, y, x + 20, y + 20}, 0);
        else
            BltOpaque(fieldSurfaces[0], x, y, 20, 20,
                      cellTiles[static_cast<std::size_t>(cell == '#' ? 0 : cell - '0')], 0, 0, 20,
                      20);
    }
}

std::string GameTest::RowAt(int row) const {
    std::string text;
    for (int c = 0; c < 13; ++c) {
        // One pixel at the centre stands for the whole cell, in a field 260 pixels wide. Row 20,
        // column 5 is read at x 110, y 410.
        const std::uint16_t p =
            fieldSurfaces[0].pixels[static_cast<std::size_t>((20 * row + 10) * 260 + 20 * c + 10)];
        char cell = p == 0 ? '.' : '?';
        for (int i = 0; i < 5; ++i)
            if (p == TileColour(i)) cell = static_cast<char>('0' + i);
        if (p == kPieceColour) cell = 'P';
        text += cell;
    }
    return text;
}

void GameTest::PaintRotation(int kind, int rotation, const char* const rows[4]) {
    Surface& picture = PieceSurface(kind, rotation, 0);
    // The picture is blackened first, so painting a kind again replaces its old shape instead of
    // adding cells to it.
    BltColorFill(picture, {}, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (rows[y][x] == '#')
                BltColorFill(picture, {20 * x, 20 * y, 20 * x + 20, 20 * y + 20}, kPieceColour);
}

void GameTest::PaintPiece(int kind, const char* const rows[4]) {
    // The four rotations get the same picture, so a turn changes the rotation number but not the
    // cells. Different shapes per rotation need PaintRotation.
    for (int q = 0; q < 4; ++q) PaintRotation(kind, q, rows);
}

} // namespace testgame
