// How the 800 x 600 picture fills a window: centred on black, as large as fits with its aspect
// kept, every source pixel an even size (whole multiples nearest neighbour; between them
// sharp-bilinear: nearest to the next whole multiple, then a linear scale down). The software
// scaler that the window driver uses where no hardware renderer draws. No SDL here.
#pragma once

#include <cstdint>
#include <vector>

// Where the picture goes in a drawable of the given pixel size.
struct PictureLayout {
    int x = 0, y = 0, width = 0, height = 0; // the picture's rectangle in drawable pixels
    int prescale = 1;                        // the whole multiple it is first enlarged to
    bool filtered = false;                   // false: every output pixel is one source pixel
};

// integerOnly (IntegerScale=1) keeps to whole multiples; a drawable smaller than the picture
// shrinks it linearly either way, as no whole multiple fits.
PictureLayout LayOutPicture(int drawableWidth, int drawableHeight, int pictureWidth,
                            int pictureHeight, bool integerOnly);

// A drawable point (pixel centre at x + 0.5) to the picture pixel under it; false when the point
// lies outside the picture, the result then clamped to the picture's edge.
bool DrawablePointToPicture(const PictureLayout& layout, int pictureWidth, int pictureHeight,
                            double x, double y, int& px, int& py);

// One output axis of a scale: output pixel i shows source pixel first[i], blended with the next
// one by weight[i] / 256.
struct ScaleAxis {
    std::vector<int> first;
    std::vector<std::uint16_t> weight;
};
ScaleAxis ScaleAxisFor(int sourceLength, int outputLength, int prescale);

// Scales RGB565 frames into 32-bit pixels with 8 bits per channel (any order: palette maps each
// RGB565 value to its output pixel). Rows of the source that did not change since the last
// frame are not drawn again.
struct FrameScaler {
    PictureLayout layout;
    int sourceWidth = 0, sourceHeight = 0;
    ScaleAxis columns, rows;
    std::vector<std::uint32_t> palette;    // 65536 entries
    std::vector<std::uint16_t> lastFrame;  // the frame drawn last, to find the changed rows
    std::vector<std::uint32_t> converted;  // one source row in output pixels, its last one twice
    std::vector<std::uint32_t> rowA, rowB; // horizontally scaled source rows
    int rowAIndex = -1, rowBIndex = -1;
    bool whole = true; // the next frame redraws everything
};

void PrepareScaler(FrameScaler& scaler, const PictureLayout& layout, int sourceWidth,
                   int sourceHeight, const std::vector<std::uint32_t>& palette);

// A band of output rows that a frame changed, top included, bottom excluded, in drawable pixels.
struct ChangedBand {
    int top = 0, bottom = 0;
};

// Draws the frame into out (pitch in pixels; the picture's rectangle of the layout, the rest
// untouched) and lists the bands of output rows it changed. Returns false when nothing changed.
bool ScaleFrame(FrameScaler& scaler, const std::uint16_t* frame, std::uint32_t* out, int pitch,
                std::vector<ChangedBand>& bands);
