// The picture's layout in a window and the software scaler: sizes, centring, whole multiples,
// sharp-bilinear edges, the point mapping, and that only changed rows are drawn again.
#include "platform/picture_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The fields of want are x, y, width, height, prescale and filtered, in that order.
struct LayoutCase {
    int width, height;
    bool integerOnly;
    PictureLayout want;
};

TEST(PictureLayout, CentredAsLargeAsFitsWithEvenPixels) {
    // The scale is the smaller of width / 800 and height / 600, and the space left over is halved.
    // For 1920x1080 that is 1.8, giving 1440x1080 at x (1920 - 1440) / 2 = 240. The prescale is
    // the scale rounded up, here 2. With whole multiples only, 3000x1300 takes 2, but a window
    // smaller than the picture still gets a shrunk one.
    const LayoutCase cases[] = {
        {1920, 1200, false, {160, 0, 1600, 1200, 2, false}}, // a whole multiple: nearest
        {1920, 1080, false, {240, 0, 1440, 1080, 2, true}},  // 1.8x: from 2x, linear down
        {1280, 720, false, {160, 0, 960, 720, 2, true}},     // 1.2x
        {800, 600, false, {0, 0, 800, 600, 1, false}},
        {2400, 1800, false, {0, 0, 2400, 1800, 3, false}},
        {1000, 1000, false, {0, 125, 1000, 750, 2, true}},  // letterboxed above and below
        {1920, 1080, true, {560, 240, 800, 600, 1, false}}, // IntegerScale=1: whole only
        {3000, 1300, true, {700, 50, 1600, 1200, 2, false}},
        {400, 300, false, {0, 0, 400, 300, 1, true}}, // smaller than the picture: shrunk
        {400, 300, true, {0, 0, 400, 300, 1, true}},
    };
    for (const LayoutCase& c : cases) {
        const PictureLayout got = LayOutPicture(c.width, c.height, 800, 600, c.integerOnly);
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " integer " << c.integerOnly);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.width, c.want.width);
        EXPECT_EQ(got.height, c.want.height);
        EXPECT_EQ(got.prescale, c.want.prescale);
        EXPECT_EQ(got.filtered, c.want.filtered);
    }
    // A window without any area must give an empty layout.
    EXPECT_EQ(LayOutPicture(0, 0, 800, 600, false).width, 0);
}

TEST(PictureLayout, WindowPointsMapIntoThePicture) {
    const PictureLayout layout = LayOutPicture(1920, 1080, 800, 600, false); // 1.8x at x 240
    int px = -1, py = -1;
    EXPECT_TRUE(DrawablePointToPicture(layout, 800, 600, 240, 0, px, py));
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 0);
    // This is the window position of picture point 690, 494, so the mapping has to undo the scale
    // without losing a pixel to rounding.
    EXPECT_TRUE(DrawablePointToPicture(layout, 800, 600, 240 + 1.8 * 690, 1.8 * 494, px, py));
    EXPECT_EQ(px, 690);
    EXPECT_EQ(py, 494);
    // The last window pixel of the picture is 240 + 1440 - 1 = 1679, and 1439 / 1.8 = 799.4 falls
    // in column 799.
    EXPECT_TRUE(DrawablePointToPicture(layout, 800, 600, 1679, 1079, px, py));
    EXPECT_EQ(px, 799);
    EXPECT_EQ(py, 599);
    // On the black beside the picture: clamped to its edge, and said so.
    EXPECT_FALSE(DrawablePointToPicture(layout, 800, 600, 100, 500, px, py));
    EXPECT_EQ(px, 0);
    EXPECT_FALSE(DrawablePointToPicture(layout, 800, 600, 1900, 500, px, py));
    EXPECT_EQ(px, 799);
}

// There is one entry for each 16-bit pixel value. Its low byte is repeated in three channels, so
// 201 becomes 0xC9C9C9 and the tests can work out expected colours without the palette.
std::vector<std::uint32_t> GreyPalette() {
    std::vector<std::uint32_t> palette(65536);
    for (std::uint32_t v = 0; v < 65536; ++v) palette[v] = (v & 255) * 0x010101u;
    return palette;
}

// A source of sw x sh with a different grey in every pixel.
std::vector<std::uint16_t> Checker(int sw, int sh) {
    // Values step by 37 across and 91 down, modulo 256, so pixels next to each other differ and a
    // picture shifted by one pixel is noticed.
    std::vector<std::uint16_t> frame(static_cast<std::size_t>(sw) * sh);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            frame[static_cast<std::size_t>(y) * sw + x] =
                static_cast<std::uint16_t>((x * 37 + y * 91) % 256);
    return frame;
}

TEST(FrameScaler, WholeMultiplesAreBlocksOfTheSourcePixel) {
    const int sw = 40, sh = 30, width = 96, height = 60; // 2x fits, centred at x 8
    const PictureLayout layout = LayOutPicture(width, height, sw, sh, false);
    ASSERT_FALSE(layout.filtered);
    FrameScaler scaler;
    PrepareScaler(scaler, layout, sw, sh, GreyPalette());
    // The fill value is no grey of the palette, so a pixel that still holds it was not written.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height, 0xDEADu);
    std::vector<ChangedBand> bands;
    const std::vector<std::uint16_t> frame = Checker(sw, sh);
    ASSERT_TRUE(ScaleFrame(scaler, frame.data(), out.data(), width, bands));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t got = out[static_cast<std::size_t>(y) * width + x];
            if (x < 8 || x >= 88) {
                EXPECT_EQ(got, 0xDEADu) << "outside the picture, left as it was";
                continue;
            }
            // Each source pixel covers a 2x2 block from x 8 on. Output 11, 5 comes from source 1,
            // 2, whose value is 37 + 182 = 219.
            const std::uint32_t want =
                (frame[static_cast<std::size_t>(y / 2) * sw + (x - 8) / 2] & 255) * 0x010101u;
            ASSERT_EQ(got, want) << x << "," << y;
        }
}

TEST(FrameScaler, SharpBilinearBlendsOnlyAtTheEdgesOfSourcePixels) {
    const int sw = 40, sh = 30, width = 72, height = 54; // 1.8x
    const PictureLayout layout = LayOutPicture(width, height, sw, sh, false);
    ASSERT_TRUE(layout.filtered);
    // Only the horizontal axis is checked. A weight of 0 means that the output pixel shows the
    // source pixel in first alone.
    const ScaleAxis axis = ScaleAxisFor(sw, width, layout.prescale);
    int blended = 0;
    for (int i = 0; i < width; ++i) {
        // Output pixel i covers [i, i + 1) of the output; it shows one source pixel alone when
        // that span lies within one source pixel's span.
        const double from = i * 40.0 / 72, to = (i + 1) * 40.0 / 72;
        // The small subtraction keeps a span that ends exactly on a boundary inside its pixel: for
        // i = 8 it runs from 4.44 to 5.0 and counts as within pixel 4.
        const bool within = static_cast<int>(from) == static_cast<int>(to - 1e-9);
        if (axis.weight[static_cast<std::size_t>(i)] != 0) {
            ++blended;
            EXPECT_FALSE(within) << "pixel " << i << " lies within one source pixel";
        } else {
            // An unblended pixel must show the source pixel under its centre, even if its span
            // crosses a boundary.
            EXPECT_EQ(axis.first[static_cast<std::size_t>(i)],
                      static_cast<int>((i + 0.5) * 40.0 / 72))
                << "pixel " << i;
        }
    }
    EXPECT_GT(blended, 0);
    EXPECT_LT(blended, width / 2) << "sharp: most output pixels are one source pixel";
}

TEST(FrameScaler, OnlyTheRowsThatChangedAreDrawnAgain) {
    const int sw = 40, sh = 30, width = 80, height = 60;
    FrameScaler scaler;
    PrepareScaler(scaler, LayOutPicture(width, height, sw, sh, false), sw, sh, GreyPalette());
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    std::vector<ChangedBand> bands;
    std::vector<std::uint16_t> frame = Checker(sw, sh);
    // A newly prepared scaler has no earlier frame to compare with, so the first call draws
    // everything as one band. The bottom of a band is exclusive.
    ASSERT_TRUE(ScaleFrame(scaler, frame.data(), out.data(), width, bands));
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].top, 0);
    EXPECT_EQ(bands[0].bottom, 60);
    EXPECT_FALSE(ScaleFrame(scaler, frame.data(), out.data(), width, bands)) << "nothing changed";
    EXPECT_TRUE(bands.empty());
    // Both values differ from what Checker put there (71 and 213), so each row really changes. At
    // 2x, source row 10 becomes output rows 20 and 21, and row 20 becomes 40 and 41. The rows
    // between are unchanged, so the bands stay apart.
    frame[static_cast<std::size_t>(10) * sw + 5] = 200;
    frame[static_cast<std::size_t>(20) * sw + 5] = 201;
    ASSERT_TRUE(ScaleFrame(scaler, frame.data(), out.data(), width, bands));
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].top, 20);
    EXPECT_EQ(bands[0].bottom, 22);
    EXPECT_EQ(bands[1].top, 40);
    EXPECT_EQ(bands[1].bottom, 42);
    // Output 11, 41 is the lower right corner of the block for source 5, 20, so the whole block
    // was redrawn and not just its first row.
    EXPECT_EQ(out[static_cast<std::size_t>(41) * width + 11], 201u * 0x010101u);
}

} // namespace
