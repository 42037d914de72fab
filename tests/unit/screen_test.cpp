// The exact rules of the surface operations: keyed and opaque blits, stretching, clipping,
// rounding, fills, pixel access, FadeRect, the drawing operations, text and bitmap loading.
#include "platform/fatal.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/startup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

// The key defaults to 0, so black is the transparent colour unless a test asks otherwise. The
// empty rectangle makes BltColorFill cover the whole surface, and no clip is attached, which
// matters to the tests that draw past an edge.
Surface Filled(int w, int h, std::uint16_t raw, int key = 0) {
    Surface s;
    CreateBlankSurface(s, w, h, key);
    BltColorFill(s, {}, raw);
    return s;
}

// Indexes the row-major pixels without a bounds check, so x and y must lie inside the surface. It
// avoids ReadPixel, which is itself tested here and also writes pixelColour.
std::uint16_t At(const Surface& s, int x, int y) {
    return s.pixels[static_cast<std::size_t>(y) * s.width + x];
}

// Counting over the whole surface shows that nothing outside the expected area changed: 64 of the
// old colour on an 8 x 8 surface means it is untouched.
int CountOf(const Surface& s, std::uint16_t raw) {
    int n = 0;
    for (std::uint16_t p : s.pixels) n += p == raw;
    return n;
}

// A 4 x 4 source whose pixel (x, y) is 1 + x + 4y, with (1, 1) black.
Surface Numbered4x4() {
    Surface s;
    CreateBlankSurface(s, 4, 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            s.pixels[static_cast<std::size_t>(y * 4 + x)] =
                static_cast<std::uint16_t>(1 + x + 4 * y);
    // Index 5 is x = 1, y = 1 and held 6 until now. It is the only black pixel, so keyed and
    // opaque copies of this source differ at exactly one place.
    s.pixels[5] = 0;
    return s;
}

TEST(Blit, KeyedLeavesBlackSourcePixelsAndOpaqueCopiesThem) {
    Surface src = Numbered4x4();
    Surface keyed = Filled(4, 4, 99), opaque = Filled(4, 4, 99);
    BltKeyed(keyed, 0, 0, 4, 4, src, 0, 0, 4, 4);
    BltOpaque(opaque, 0, 0, 4, 4, src, 0, 0, 4, 4);
    // The source pixel here equals the key, so the keyed copy lets the old 99 show through, while
    // the opaque copy below writes the 0.
    EXPECT_EQ(At(keyed, 1, 1), 99);
    EXPECT_EQ(At(opaque, 1, 1), 0);
    EXPECT_EQ(At(keyed, 3, 2), 1 + 3 + 8);

    Surface black = Filled(8, 8, 0);
    Surface dest = Filled(8, 8, 7);
    BltKeyed(dest, 0, 0, 8, 8, black, 0, 0, 8, 8);
    EXPECT_EQ(CountOf(dest, 7), 64) << "a keyed blit of an all-black picture changes nothing";
}

TEST(Blit, SourceNotWhollyInsideCopiesNothing) {
    Surface src = Numbered4x4();
    Surface dest = Filled(8, 8, 50);
    // Source columns 1 to 4 are asked for but the last column is 3, and the next call starts at
    // row -1. The whole copy is dropped, not trimmed to the overlapping part.
    BltOpaque(dest, 0, 0, 4, 4, src, 1, 0, 4, 4);
    BltOpaque(dest, 0, 0, 4, 4, src, 0, -1, 4, 4);
    EXPECT_EQ(CountOf(dest, 50), 64);
}

TEST(Blit, ZeroOrNegativeSizesDrawNothing) {
    Surface src = Numbered4x4();
    Surface dest = Filled(8, 8, 50);
    // Each row holds destination width and height, then source width and height. A negative size
    // must not mirror the picture or be taken as its absolute value.
    const double cases[][4] = {
        {0, 4, 4, 4}, {4, 0, 4, 4}, {-4, 4, 4, 4}, {4, 4, 0, 4}, {4, 4, 4, -1}};
    for (const auto& c : cases) {
        BltOpaque(dest, 0, 0, c[0], c[1], src, 0, 0, c[2], c[3]);
        EXPECT_EQ(CountOf(dest, 50), 64);
    }
}

TEST(Blit, UnclippedDestinationThatLeavesTheSurfaceCopiesNothing) {
    Surface src = Numbered4x4();
    Surface dest = Filled(8, 8, 50);
    // Columns 6 to 9 do not fit a surface 8 wide. Without a clip even the two columns that would
    // fit stay undrawn; the next test attaches a clip and gets them.
    BltOpaque(dest, 6, 0, 4, 4, src, 0, 0, 4, 4);
    BltOpaque(dest, -1, 2, 4, 4, src, 0, 0, 4, 4);
    EXPECT_EQ(CountOf(dest, 50), 64);
}

TEST(Blit, ClippedDestinationKeepsTheVisiblePart) {
    Surface src = Numbered4x4();
    Surface dest = Filled(8, 8, 50);
    AttachClip(dest, {0, 0, 8, 8});
    BltOpaque(dest, 6, -2, 4, 4, src, 0, 0, 4, 4);
    // The destination starts two rows above the surface, so its row 0 shows source row 2: pixel
    // (0, 2) is 1 + 0 + 4 * 2 = 9.
    EXPECT_EQ(At(dest, 6, 0), 1 + 0 + 8);
    EXPECT_EQ(At(dest, 7, 1), 1 + 1 + 12);
    // Only columns 6 and 7 of rows 0 and 1 are visible, hence four changed pixels.
    EXPECT_EQ(CountOf(dest, 50), 64 - 4);

    // A clip rectangle smaller than the surface limits the blit to it.
    Surface small = Filled(8, 8, 50);
    // The rectangle is left, top, right, bottom with the last two excluded, so this one is 2 x 2
    // pixels; read as a width and height it would let 16 through.
    AttachClip(small, {2, 2, 4, 4});
    BltOpaque(small, 0, 0, 8, 8, Filled(8, 8, 9), 0, 0, 8, 8);
    EXPECT_EQ(CountOf(small, 9), 4);
}

TEST(Blit, StretchAndShrinkByNearestNeighbour) {
    Surface src = Numbered4x4();
    Surface big = Filled(8, 8, 50);
    BltOpaque(big, 0, 0, 8, 8, src, 0, 0, 4, 4);
    // At twice the size each source pixel becomes a 2 x 2 block, so halving the destination
    // coordinate finds its source.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(At(big, x, y), At(src, x / 2, y / 2));

    Surface half = Filled(2, 2, 50);
    BltOpaque(half, 0, 0, 2, 2, big, 0, 0, 8, 8);
    // Shrinking by 4 samples the middle of each 4 x 4 block, not its corner: (0 + 0.5) * 4 = 2,
    // and pixel (2, 2) of the big picture came from source (1, 1). A corner sample would give
    // source (0, 0).
    EXPECT_EQ(At(half, 0, 0), At(src, 1, 1));
    EXPECT_EQ(At(half, 1, 1), At(src, 3, 3));

    // A stretched keyed blit keeps the key.
    Surface keyed = Filled(8, 8, 50);
    BltKeyed(keyed, 0, 0, 8, 8, src, 0, 0, 4, 4);
    // The black source pixel (1, 1) covers destination (2, 2) to (3, 3). All of that block must
    // keep the 50, so the key is tested on the sampled source pixel.
    EXPECT_EQ(At(keyed, 2, 2), 50);
    EXPECT_EQ(At(keyed, 3, 3), 50);
}

TEST(Blit, StretchedIntoAClipKeepsTheMapping) {
    Surface src = Numbered4x4();
    Surface dest = Filled(8, 8, 50);
    AttachClip(dest, {0, 0, 8, 8});
    // The scale comes from the full 8 pixel width, not from the four columns left after clipping.
    // Destination column 0 is 4 pixels into the picture, so it shows source column 4 / 2 = 2.
    BltOpaque(dest, -4, 0, 8, 8, src, 0, 0, 4, 4);
    EXPECT_EQ(At(dest, 0, 0), At(src, 2, 0));
    EXPECT_EQ(At(dest, 3, 7), At(src, 3, 3));
}

TEST(Blit, FractionalCoordinatesRoundToNearestTiesToEven) {
    struct Case {
        double x;
        int left;
    };
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2, and -0.5 gives 0. Rounding halves
    // upwards would turn 2.5 into 3 and shift pictures by one pixel.
    const Case cases[] = {{0.5, 0},  {1.5, 2},  {2.5, 2},  {2.49, 2},
                          {2.51, 3}, {-0.5, 0}, {-1.5, -2}};
    for (const Case& c : cases) EXPECT_EQ(PixelCoord(c.x), c.left) << c.x;
    // Huge values are clamped before they become an int, because converting an out-of-range double
    // is undefined. At 2^28 the sum of two coordinates still fits a 32-bit int.
    EXPECT_EQ(PixelCoord(1e300), 1 << 28);

    Surface dot = Filled(1, 1, 5);
    Surface dest = Filled(8, 1, 0);
    BltOpaque(dest, 2.5, 0, 1, 1, dot, 0, 0, 1, 1); // right edge 3.5 rounds to 4: two pixels wide
    EXPECT_EQ(At(dest, 2, 0), 5);
    EXPECT_EQ(At(dest, 3, 0), 5);
    EXPECT_EQ(CountOf(dest, 5), 2);
}

TEST(Blit, OverlappingCopyWithinOneSurfaceMovesLikeAStrip) {
    Surface s = Filled(1, 6, 0);
    for (int y = 0; y < 6; ++y)
        s.pixels[static_cast<std::size_t>(y)] = static_cast<std::uint16_t>(y + 1);
    // Rows 0 to 4 move down by one within the same pixels. Each row must be read before it is
    // overwritten; a plain copy from the top down would smear the first row and give 1 everywhere.
    BltOpaque(s, 0, 1, 1, 5, s, 0, 0, 1, 5);
    const std::uint16_t expected[] = {1, 1, 2, 3, 4, 5};
    for (int y = 0; y < 6; ++y) EXPECT_EQ(At(s, 0, y), expected[y]);
}

TEST(Fill, AllZeroRectangleFillsTheWholeSurfaceAndOthersAreExact) {
    Surface s = Filled(10, 10, 3);
    // Left 2, top 3, right 5, bottom 4 with right and bottom excluded: columns 2 to 4 of row 3,
    // three pixels.
    BltColorFill(s, {2, 3, 5, 4}, 8);
    EXPECT_EQ(CountOf(s, 8), 3);
    EXPECT_EQ(At(s, 4, 3), 8);
    BltColorFill(s, {}, 0);
    EXPECT_EQ(CountOf(s, 0), 100);
    BltColorFill(s, {8, 8, 12, 12}, 1); // leaves an unclipped surface: refused
    EXPECT_EQ(CountOf(s, 1), 0);
}

TEST(Pixels, ReadPixelNeverReadsOutsideAndPlotPixelWrites60000) {
    Surface s = Filled(4, 4, 7);
    EXPECT_EQ(ReadPixel(s, 3, 3), 7u);
    // ReadPixel also leaves its result in the global pixelColour, so both ways of getting the
    // value must agree.
    EXPECT_EQ(pixelColour, 7u);
    // The surface holds 7 everywhere, so a 0 shows that each axis is checked by itself. (4, 0) has
    // the flat index 4, which is a valid pixel of the next row and would wrongly give 7.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {0, -20}})
        EXPECT_EQ(ReadPixel(s, x, y), 0u);
    PlotPixel(s, 1, 2);
    // A plot outside the surface is ignored; the count below finds only the first one.
    PlotPixel(s, 9, 9);
    EXPECT_EQ(At(s, 1, 2), 60000);
    EXPECT_EQ(CountOf(s, 60000), 1);
}

TEST(Pixels, FadeRectUsesTheMasksWithTiesToEvenAndIncludesBothEnds) {
    Surface s = Filled(6, 6, 0xFFFF);
    s.pixels[0] = 0;
    FadeRect(s, 0, 0, 2, 2, 0.5);
    EXPECT_EQ(At(s, 0, 0), 0) << "black stays black";
    // Each channel is scaled in place and then masked. Red 0xF800 halves to 0x7C00 and masks to
    // 0x7800, green 0x07E0 halves to 0x03F0 and masks to 0x03E0, and blue 31 halves to 15.5, a tie
    // that goes to 16. The sum is 0x7BF0.
    EXPECT_EQ(At(s, 1, 0), 0x7BF0);
    EXPECT_EQ(At(s, 2, 2), 0x7BF0) << "(w + 1) x (h + 1) pixels";
    EXPECT_EQ(At(s, 3, 3), 0xFFFF);
    Surface t = Filled(4, 4, 0xFFFF);
    // Sizes of 3 reach all 4 x 4 pixels because both ends are included, and a factor of 0 turns
    // them black.
    FadeRect(t, 0, 0, 3, 3, 0);
    EXPECT_EQ(CountOf(t, 0), 16);
    FadeRect(t, -5, -5, 100, 100, 0.9); // reaches outside: only the inside changes
}

TEST(Drawing, BoxOutlineAndSolidFillExcludeRightAndBottom) {
    Surface s = Filled(10, 10, 0);
    SetForeColor(s, RGB(255, 0, 0));
    SetFillColor(s, RGB(0, 0, 255));
    // The arguments are two corners, not a corner and a size. Columns 1 to 4 and rows 1 to 3 make
    // 12 pixels: 10 of outline and 2 of fill.
    DrawBox(s, 1, 1, 5, 4);
    EXPECT_EQ(At(s, 1, 1), 0xF800);
    EXPECT_EQ(At(s, 4, 3), 0xF800);
    EXPECT_EQ(At(s, 2, 2), 0x001F);
    EXPECT_EQ(At(s, 5, 1), 0);
    EXPECT_EQ(At(s, 1, 4), 0);
    EXPECT_EQ(CountOf(s, 0xF800) + CountOf(s, 0x001F), 12);

    // Style 1 turns the fill off; the box above was filled without any style being set.
    SetFillStyle(s, 1);
    BltColorFill(s, {}, 0);
    DrawBox(s, 0, 0, 4, 4);
    EXPECT_EQ(At(s, 1, 1), 0) << "hollow boxes keep their inside";
    DrawBox(s, -20, -20, 40, 40); // partly outside: clipped to the surface
    DrawBox(s, 3, 3, 3, 9);       // empty: nothing
}

TEST(Drawing, LineExcludesItsEndPointAndCircleIsSymmetric) {
    Surface s = Filled(20, 20, 0);
    SetForeColor(s, RGB(255, 255, 255));
    // Pixels 2 to 9 are drawn and the end at 10 is not, so lines joined end to start do not draw
    // their shared pixel twice.
    DrawLine(s, 2, 5, 10, 5);
    EXPECT_EQ(CountOf(s, 0xFFFF), 8);
    EXPECT_EQ(At(s, 10, 5), 0);
    DrawLine(s, -1e9, 0, 1e9, 0); // a huge line stays cheap and inside
    EXPECT_EQ(At(s, 19, 0), 0xFFFF);

    Surface c = Filled(21, 21, 0);
    SetForeColor(c, RGB(255, 255, 255));
    SetFillStyle(c, 1);
    // Unlike a box, the circle reaches its full radius on both sides: 10 - 6 = 4 and 10 + 6 = 16
    // are both drawn.
    DrawCircle(c, 10, 10, 6);
    for (auto [x, y] : {std::pair{16, 10}, {4, 10}, {10, 16}, {10, 4}})
        EXPECT_EQ(At(c, x, y), 0xFFFF);
    EXPECT_EQ(At(c, 10, 10), 0);
    // Column 10 is the axis of a 21 wide surface, so x and 20 - x must match.
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) EXPECT_EQ(At(c, x, y), At(c, 20 - x, y));
}

class TextTest : public ::testing::Test {
  protected:
    // Runs once, before the first test of the suite. The flip test uses backBuffer and
    // primarySurface without creating them, so it depends on this call.
    static void SetUpTestSuite() { InitScreen(); }
};

TEST_F(TextTest, SecondDrawingInAnotherColourCoversTheFirstExactly) {
    Surface s = Filled(200, 40, 0);
    SetForeColor(s, RGB(255, 0, 0));
    DrawText(s, 3, 2, "Connection Failed!");
    const int red = CountOf(s, 0xF800);
    // Guards the comparisons below, which would all hold if no text were drawn at all.
    EXPECT_GT(red, 50);
    SetForeColor(s, RGB(0, 255, 0));
    DrawText(s, 3, 2, "Connection Failed!");
    // No red may remain, and the last check leaves no room for a third colour. Smoothed letter
    // edges would mix with what lies beneath and fail here.
    EXPECT_EQ(CountOf(s, 0xF800), 0);
    EXPECT_EQ(CountOf(s, 0x07E0), red);
    EXPECT_EQ(CountOf(s, 0), 200 * 40 - red) << "the background between the letters is kept";
}

TEST_F(TextTest, ShadowOffsetLeavesBothColoursAndTextIsAbout16PixelsHigh) {
    Surface s = Filled(200, 40, 0);
    SetForeColor(s, RGB(255, 0, 0));
    DrawText(s, 1, 1, "Loading");
    SetForeColor(s, RGB(255, 255, 255));
    DrawText(s, 0, 0, "Loading");
    EXPECT_GT(CountOf(s, 0xF800), 0);
    EXPECT_GT(CountOf(s, 0xFFFF), 0);
    // These start values make the measured height -1 - 40 + 1 = -40 when nothing is drawn, so
    // empty text fails the lower bound.
    int top = 40, bottom = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (At(s, x, y) != 0) top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_GE(bottom - top + 1, 10);
    EXPECT_LE(bottom - top + 1, 20);
    DrawText(s, 190, 35, "clipped at the edges\xff"); // never writes outside
}

TEST_F(TextTest, FlipAndClearRestoresTheBackgroundOrFillsBlack) {
    CreateBlankSurface(backgroundSurface, 800, 600, 0);
    BltColorFill(backgroundSurface, {}, 1234);
    BltColorFill(backBuffer, {}, 77);
    // With 0 the new back buffer is refilled from backgroundSurface. The old contents, 77, must
    // reach the primary surface before that refill overwrites them.
    FlipAndClear(0);
    EXPECT_EQ(CountOf(backBuffer, 1234), 800 * 600);
    EXPECT_EQ(CountOf(primarySurface, 77), 800 * 600) << "the flipped frame is on the screen";
    // With 1 the back buffer turns black. The 1234 now on the primary surface is what the previous
    // call put in the back buffer, so the order of the two calls matters.
    FlipAndClear(1);
    EXPECT_EQ(CountOf(backBuffer, 0), 800 * 600);
    EXPECT_EQ(CountOf(primarySurface, 1234), 800 * 600);
}

// --- bitmap loading --------------------------------------------------------------------------

void Put16(std::vector<std::uint8_t>& b, unsigned v) {
    // BMP numbers are little-endian; shifting writes the low byte first whatever the byte order of
    // the machine.
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// A BMP of width x height with the given bit depth. Pixel (x, y) is black when (x + y) is even,
// otherwise the colour (r, g, b). Palettised depths use index 0 = black, 1 = the colour.
std::vector<std::uint8_t> MakeBmp(int width, int height, int bits, bool topDown, bool rle8,
                                  std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> pixels;
    // BMP rows are padded to a multiple of four bytes. Six pixels at 24 bits are 144 bits: (144 +
    // 31) / 32 = 5 words, or 20 bytes for 18 bytes of colour.
    const int rowBytes = ((width * bits + 31) / 32) * 4;
    auto colourAt = [&](int x, int y) { return (x + y) % 2 != 0; };
    for (int row = 0; row < height; ++row) {
        // A normal BMP stores its bottom row first, so with a height of 5 the first stored row is
        // y = 4.
        int y = topDown ? row : height - 1 - row;
        if (rle8) {
            // Neighbouring pixels always differ in this pattern, so every run is a count of 1
            // followed by a palette index.
            for (int x = 0; x < width; ++x) {
                pixels.push_back(1);
                pixels.push_back(colourAt(x, y) ? 1 : 0);
            }
            pixels.push_back(0);
            pixels.push_back(row + 1 == height ? 1 : 0); // end of line, or end of bitmap
            // Encoded rows end with their marker and take no padding, so the code for plain rows
            // is skipped.
            continue;
        }
        std::vector<std::uint8_t> line(static_cast<std::size_t>(rowBytes), 0);
        for (int x = 0; x < width; ++x) {
            bool on = colourAt(x, y);
            switch (bits) {
            case 1:
                // The leftmost pixel is the highest bit of its byte: x = 1 sets 0x40.
                if (on) line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
                break;
            case 4:
                // Two pixels share a byte, the even one in the high half, so x = 1 sets 0x01.
                if (on) line[x / 2] |= static_cast<std::uint8_t>(x % 2 ? 0x01 : 0x10);
                break;
            case 8:
                line[x] = on ? 1 : 0;
                break;
            case 16: { // 5-5-5
                // Five bits are kept of each channel; 248, 252 and 248 all shift down to 31, which
                // gives 0x7FFF.
                unsigned v = on ? ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3) : 0;
                line[2 * x] = v & 0xFF;
                line[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                break;
            }
            case 24:
            case 32: {
                int n = bits / 8;
                // The file order is blue, green, red. At 32 bits the fourth byte keeps the 0 the
                // line was filled with.
                line[n * x] = on ? b : 0;
                line[n * x + 1] = on ? g : 0;
                line[n * x + 2] = on ? r : 0;
                break;
            }
            }
        }
        pixels.insert(pixels.end(), line.begin(), line.end());
    }
    const int paletteEntries = bits <= 8 ? (1 << bits) : 0;
    std::vector<std::uint8_t> file = {'B', 'M'};
    // The file header has 14 bytes, the info header 40 and each palette entry 4, so pixels start
    // at 54 for 24 bits and at 54 + 1024 = 1078 for 8 bits.
    const std::uint32_t offset = 14 + 40 + 4 * paletteEntries;
    Put32(file, offset + static_cast<std::uint32_t>(pixels.size()));
    Put32(file, 0);
    Put32(file, offset);
    Put32(file, 40);
    Put32(file, static_cast<std::uint32_t>(width));
    // A negative height is how a BMP says that its rows run from the top down.
    Put32(file, static_cast<std::uint32_t>(topDown ? -height : height));
    Put16(file, 1);
    Put16(file, static_cast<unsigned>(bits));
    // Compression 1 means 8-bit run-length encoding and 0 means plain rows.
    Put32(file, rle8 ? 1 : 0);
    Put32(file, static_cast<std::uint32_t>(pixels.size()));
    Put32(file, 2835);
    Put32(file, 2835);
    Put32(file, static_cast<std::uint32_t>(paletteEntries));
    Put32(file, 0);
    // Entries are stored blue, green, red and a zero. Those above index 1 are black and no pixel
    // refers to them.
    for (int i = 0; i < paletteEntries; ++i) {
        bool colour = i == 1;
        file.push_back(colour ? b : 0);
        file.push_back(colour ? g : 0);
        file.push_back(colour ? r : 0);
        file.push_back(0);
    }
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

class LoadSurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        folder =
            std::filesystem::temp_directory_path() / ("brixella-bmp-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "graphics");
        // LoadSurface is given names such as \graphics\b1.bmp, which are resolved against this
        // folder, so it must be set before the first load.
        SetProgramFolder(folder.string());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(folder / "graphics" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path folder;
};

TEST_F(LoadSurfaceTest, EveryBitDepthAndOrientationGivesTheSamePicture) {
    struct Case {
        const char* name;
        int bits;
        bool topDown, rle;
    };
    const Case cases[] = {{"b1.bmp", 1, false, false},   {"b4.bmp", 4, false, false},
                          {"b8.bmp", 8, false, false},   {"rle8.bmp", 8, false, true},
                          {"b16.bmp", 16, false, false}, {"b24.bmp", 24, false, false},
                          {"td24.bmp", 24, true, false}, {"b32.bmp", 32, false, false}};
    for (const Case& c : cases) {
        // These values fill every 5-6-5 channel (248 >> 3 = 31, 252 >> 2 = 63), so each format,
        // 5-5-5 included, must arrive at 0xFFFF.
        Write(c.name, MakeBmp(6, 5, c.bits, c.topDown, c.rle, 248, 252, 248));
        Surface s;
        LoadSurface(s, std::string("\\graphics\\") + c.name, 6, 5, 0);
        // An assertion, because At does not check bounds and a surface of the wrong size must not
        // be read.
        ASSERT_EQ(s.width, 6) << c.name;
        EXPECT_EQ(s.colourKey, 0);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(At(s, x, y), (x + y) % 2 ? 0xFFFF : 0)
                    << c.name << " at " << x << "," << y;
    }
}

TEST_F(LoadSurfaceTest, DarkColoursNeverBecomeBlackAndBlackStaysZero) {
    Write("dark.bmp", MakeBmp(2, 2, 24, false, false, 4, 2, 6));
    Surface s;
    LoadSurface(s, "\\graphics\\dark.bmp", 2, 2, kNoColourKey);
    EXPECT_EQ(s.colourKey, -1) << "9999 sets no key";
    // Plain truncation would make (4, 2, 6) zero in every channel, which is the usual colour key,
    // and dark parts of a picture would turn transparent. Only true black may become 0.
    EXPECT_NE(At(s, 1, 0), 0);
    EXPECT_EQ(At(s, 0, 0), 0);
}

TEST_F(LoadSurfaceTest, ScalesToTheRequestedSizeAndKeepsIdentity) {
    Write("strip.bmp", MakeBmp(40, 4, 24, false, false, 255, 0, 0));
    Surface s;
    // Attached before the load to show that loading replaces the picture but keeps the clip
    // already on the surface.
    AttachClip(s, {0, 0, 20, 2});
    LoadSurface(s, "\\graphics\\strip.bmp", 20, 2, 0);
    EXPECT_EQ(s.width, 20);
    EXPECT_EQ(s.height, 2);
    EXPECT_TRUE(s.clipped);
    // Halving a checkerboard samples every other pixel of the same parity.
    EXPECT_EQ(CountOf(s, 0xF800), 0);
    Surface t;
    LoadSurface(t, "\\graphics\\strip.bmp", 80, 8, 0);
    // Columns 2 and 3 both come from source column 1.
    EXPECT_EQ(At(t, 2, 0), At(t, 3, 0)) << "doubling repeats pixels";
}

// A picture loaded again comes from the kept decode; a file that changed or went away since is
// read afresh, not served stale.
TEST_F(LoadSurfaceTest, ALoadAgainIsTheSamePictureAndAChangedFileIsReadAfresh) {
    Write("again.bmp", MakeBmp(6, 4, 24, false, false, 248, 252, 248));
    Surface first, kept;
    for (int i = 0; i < 3; ++i) LoadSurface(first, "\\graphics\\again.bmp", 12, 8, 0);
    // Same file, other size: the kept decode must be scaled for each request, not returned at the
    // size asked for last time.
    LoadSurface(kept, "\\graphics\\again.bmp", 6, 4, 0);
    EXPECT_EQ(At(kept, 1, 0), 0xFFFF);
    EXPECT_EQ(At(first, 2, 0), 0xFFFF) << "scaled from the kept decode";
    std::filesystem::remove(folder / "graphics" / "again.bmp");
    Write("again.bmp", MakeBmp(6, 4, 24, false, false, 255, 0, 0)); // same size, new colour
    LoadSurface(kept, "\\graphics\\again.bmp", 6, 4, 0);
    EXPECT_EQ(At(kept, 1, 0), 0xF800);
    std::filesystem::remove(folder / "graphics" / "again.bmp");
    EXPECT_THROW(LoadSurface(kept, "\\graphics\\again.bmp", 6, 4, 0), FatalError);
}

TEST_F(LoadSurfaceTest, MissingTruncatedOrMalformedFilesAreFatal) {
    std::vector<std::uint8_t> good = MakeBmp(16, 16, 24, false, false, 1, 2, 3);
    // The 54 header bytes are complete but only 6 of the 768 pixel bytes follow, so the header
    // alone looks valid.
    Write("truncated.bmp", std::vector<std::uint8_t>(good.begin(), good.begin() + 60));
    std::vector<std::uint8_t> lying = good;
    // Bytes 18 to 21 hold the width, which becomes 0x7FFFFFFF. Multiplying that by the bit depth
    // overflows an int, so it has to be refused before any size is computed that way.
    lying[18] = 0xFF; // width far beyond the data
    lying[19] = 0xFF;
    lying[20] = 0xFF;
    lying[21] = 0x7F;
    Write("lying.bmp", lying);
    Write("text.bmp", {'h', 'e', 'l', 'l', 'o'});
    for (const char* name : {"\\graphics\\missing.bmp", "\\graphics\\truncated.bmp",
                             "\\graphics\\lying.bmp", "\\graphics\\text.bmp"}) {
        Surface s;
        EXPECT_THROW(LoadSurface(s, name, 16, 16, 0), FatalError) << name;
    }
}

} // namespace
