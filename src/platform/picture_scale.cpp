// The picture's layout in a window and the software scaler of the window driver.
#include "platform/picture_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Fits the picture into a drawable and draws RGB565 frames into it at that size. The layout comes
// first; PrepareScaler turns it into two tables, one for columns and one for rows, that tell which
// source pixel an output pixel starts from and how much of the next one is mixed in. ScaleFrame
// then works down the output rows, with source rows scaled across into two reusable buffers and
// blended downwards from there. The scaler keeps a copy of the last frame to find what changed, so
// PrepareScaler has to run before the first frame and again when the layout or the palette
// changes.
PictureLayout LayOutPicture(int drawableWidth, int drawableHeight, int pictureWidth,
                            int pictureHeight, bool integerOnly) {
    PictureLayout layout;
    if (drawableWidth <= 0 || drawableHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return layout;
    // The largest whole multiple that fits both ways, 0 when the drawable is smaller than the
    // picture on either side. For 800 x 600 in 1920 x 1080 it is min(2, 1) = 1.
    const int whole = std::min(drawableWidth / pictureWidth, drawableHeight / pictureHeight);
    // Without integerOnly a whole multiple is taken only if it already fills one side: 1600 x 1300
    // gets the picture at 1600 x 1200, while 1920 x 1080 goes on to the filtered branch.
    if (whole >= 1 && (integerOnly || (whole * pictureWidth == drawableWidth ||
                                       whole * pictureHeight == drawableHeight))) {
        layout.width = whole * pictureWidth;
        layout.height = whole * pictureHeight;
        layout.prescale = whole;
    } else {
        // As large as fits: one side fills the drawable, the other keeps the aspect.
        if (static_cast<long long>(drawableWidth) * pictureHeight <=
            static_cast<long long>(drawableHeight) * pictureWidth) {
            layout.width = drawableWidth;
            layout.height = static_cast<int>(
                std::lround(static_cast<double>(drawableWidth) * pictureHeight / pictureWidth));
        } else {
            // The drawable is wider in shape than the picture: 1920 x 1080 gives height 1080 and
            // width 1080 * 800 / 600 = 1440, with 240 pixels left over on each side.
            layout.height = drawableHeight;
            layout.width = static_cast<int>(
                std::lround(static_cast<double>(drawableHeight) * pictureWidth / pictureHeight));
        }
        // The short side of a very flat or narrow picture can round to 0, which the functions
        // below would take for an empty layout.
        layout.width = std::clamp(layout.width, 1, drawableWidth);
        layout.height = std::clamp(layout.height, 1, drawableHeight);
        // One multiple more than fits, so that the linear step scales down. A drawable smaller
        // than the picture has whole = 0 and gets 1, a plain linear shrink.
        layout.prescale = whole + 1;
        layout.filtered = true;
    }
    layout.x = (drawableWidth - layout.width) / 2;
    layout.y = (drawableHeight - layout.height) / 2;
    return layout;
}

bool DrawablePointToPicture(const PictureLayout& layout, int pictureWidth, int pictureHeight,
                            double x, double y, int& px, int& py) {
    if (layout.width <= 0 || layout.height <= 0) {
        px = py = 0;
        return false;
    }
    // With a width of 1440 at x = 240, point 240 gives 0.5 * 800 / 1440 = 0.28, so pixel 0; point
    // 1680 gives 800.28, which is outside and is clamped to 799.
    const double fx = (x + 0.5 - layout.x) * pictureWidth / layout.width;
    const double fy = (y + 0.5 - layout.y) * pictureHeight / layout.height;
    const bool inside = fx >= 0 && fy >= 0 && fx < pictureWidth && fy < pictureHeight;
    px = static_cast<int>(std::clamp(std::floor(fx), 0.0, pictureWidth - 1.0));
    py = static_cast<int>(std::clamp(std::floor(fy), 0.0, pictureHeight - 1.0));
    return inside;
}

ScaleAxis ScaleAxisFor(int sourceLength, int outputLength, int prescale) {
    ScaleAxis axis;
    if (sourceLength <= 0 || outputLength <= 0) return axis;
    prescale = std::max(prescale, 1);
    axis.first.resize(static_cast<std::size_t>(outputLength));
    axis.weight.resize(static_cast<std::size_t>(outputLength));
    // A linear scale of the picture enlarged prescale times: output pixel i samples the enlarged
    // picture at u; only where its two neighbours belong to different source pixels is there
    // anything to blend.
    const long long enlarged = static_cast<long long>(sourceLength) * prescale;
    for (int i = 0; i < outputLength; ++i) {
        // For 800 to 1440 with prescale 2, pixel 1 has u = 1.5 * 1600 / 1440 - 0.5 = 1.167. Its
        // neighbours 1 and 2 belong to source pixels 0 and 1, so first is 0 and weight is 43. At a
        // whole multiple u is i itself and the weight is 0.
        const double u = (i + 0.5) * static_cast<double>(enlarged) / outputLength - 0.5;
        const long long i0 = static_cast<long long>(std::floor(u));
        const double fraction = u - std::floor(u);
        // Past the end both neighbours become the last enlarged pixel, so the indices stay inside
        // the source and the weight is 0.
        const long long a = std::clamp(i0, 0LL, enlarged - 1);
        const long long b = std::clamp(i0 + 1, 0LL, enlarged - 1);
        const int sa = static_cast<int>(a / prescale);
        const int sb = static_cast<int>(b / prescale);
        int weight = sa == sb ? 0 : static_cast<int>(std::lround(fraction * 256));
        // A fraction that rounds up to 256 means the next source pixel alone: first moves on to it
        // and the mask turns the weight into 0, so stored weights stay within 0 to 255.
        axis.first[static_cast<std::size_t>(i)] = weight == 256 ? sb : sa;
        axis.weight[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(weight & 255);
    }
    return axis;
}

void PrepareScaler(FrameScaler& scaler, const PictureLayout& layout, int sourceWidth,
                   int sourceHeight, const std::vector<std::uint32_t>& palette) {
    scaler.layout = layout;
    scaler.sourceWidth = sourceWidth;
    scaler.sourceHeight = sourceHeight;
    scaler.columns = ScaleAxisFor(sourceWidth, layout.width, layout.prescale);
    scaler.rows = ScaleAxisFor(sourceHeight, layout.height, layout.prescale);
    scaler.palette = palette;
    scaler.lastFrame.assign(static_cast<std::size_t>(sourceWidth) * sourceHeight, 0);
    scaler.rowA.assign(static_cast<std::size_t>(std::max(layout.width, 0)), 0);
    scaler.rowB = scaler.rowA;
    scaler.converted.assign(static_cast<std::size_t>(std::max(sourceWidth, 0)) + 1, 0);
    // No source row has index -1, so neither buffer can be mistaken for a scaled row.
    scaler.rowAIndex = scaler.rowBIndex = -1;
    // The zeros in lastFrame are no real frame; this flag makes ScaleFrame redraw all rows instead
    // of comparing with them.
    scaler.whole = true;
}

namespace {

// Blends two pixels of four 8-bit channels: (a * (256 - w) + b * w) / 256, channel by channel.
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t iw = 256 - w;
    // Two channels share one multiplication, each with 16 bits of room: at most 255 * 256 = 65280,
    // so nothing carries into the neighbour. A channel of 100 and 200 with w = 64 gives (19200 +
    // 12800) / 256 = 125.
    const std::uint32_t evens = ((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8;
    // These two channels were moved down by 8 before the multiplication, so their results already
    // stand in the right bytes and need only the mask.
    const std::uint32_t odds = ((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w;
    return (evens & 0x00FF00FFu) | (odds & 0xFF00FF00u);
}

// Two rows blended byte by byte (every channel alike), in 16-bit steps the compiler can do many
// at a time: a * (256 - w) + b * w stays below 65536.
void BlendRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t* out,
               int width, std::uint16_t w) {
    const auto* a = reinterpret_cast<const std::uint8_t*>(upper);
    const auto* b = reinterpret_cast<const std::uint8_t*>(lower);
    auto* to = reinterpret_cast<std::uint8_t*>(out);
    const std::uint16_t iw = static_cast<std::uint16_t>(256 - w);
    const int bytes = 4 * width;
    for (int i = 0; i < bytes; ++i)
        to[i] = static_cast<std::uint8_t>(
            static_cast<std::uint16_t>(static_cast<std::uint16_t>(a[i] * iw) +
                                       static_cast<std::uint16_t>(b[i] * w)) >>
            8);
}

// Source row y scaled to the output width: the row converted first (each source pixel looked up
// once), then spread over the output from that short row.
void ScaleRow(FrameScaler& scaler, const std::uint16_t* frame, int y,
              std::vector<std::uint32_t>& out) {
    const std::uint16_t* row = frame + static_cast<std::size_t>(y) * scaler.sourceWidth;
    const std::uint32_t* palette = scaler.palette.data();
    std::uint32_t* converted = scaler.converted.data();
    for (int x = 0; x < scaler.sourceWidth; ++x) converted[x] = palette[row[x]];
    // Gives converted[s + 1] an entry even behind the last source pixel. The source width must be
    // at least 1 here, which ScaleFrame checks.
    converted[scaler.sourceWidth] = converted[scaler.sourceWidth - 1];
    const int* first = scaler.columns.first.data();
    const std::uint16_t* weight = scaler.columns.weight.data();
    const int width = static_cast<int>(out.size());
    std::uint32_t* target = out.data();
    if (!scaler.layout.filtered) {
        for (int x = 0; x < width; ++x) target[x] = converted[first[x]];
        return;
    }
    for (int x = 0; x < width; ++x) {
        const int s = first[x];
        target[x] =
            weight[x] == 0 ? converted[s] : Blend(converted[s], converted[s + 1], weight[x]);
    }
}

// The scaled source row y, from the two rows kept or drawn now.
const std::vector<std::uint32_t>& ScaledRow(FrameScaler& scaler, const std::uint16_t* frame, int y,
                                            bool keepA) {
    // Going down the output, the lower row of one blend becomes the upper row of the next, so the
    // two buffers swap roles and a source row need not be scaled again. keepA is set while the
    // caller still reads rowA; the new row then goes to rowB.
    if (scaler.rowAIndex == y) return scaler.rowA;
    if (scaler.rowBIndex == y) return scaler.rowB;
    if (keepA) {
        ScaleRow(scaler, frame, y, scaler.rowB);
        scaler.rowBIndex = y;
        return scaler.rowB;
    }
    ScaleRow(scaler, frame, y, scaler.rowA);
    scaler.rowAIndex = y;
    return scaler.rowA;
}

} // namespace

bool ScaleFrame(FrameScaler& scaler, const std::uint16_t* frame, std::uint32_t* out, int pitch,
                std::vector<ChangedBand>& bands) {
    bands.clear();
    const int width = scaler.layout.width;
    const int height = scaler.layout.height;
    if (width <= 0 || height <= 0 || scaler.sourceWidth <= 0) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(scaler.sourceWidth) * 2;

    // Which source rows changed since the frame drawn last.
    std::vector<bool> changed(static_cast<std::size_t>(scaler.sourceHeight), scaler.whole);
    bool any = scaler.whole;
    for (int y = 0; y < scaler.sourceHeight; ++y) {
        std::uint16_t* kept =
            scaler.lastFrame.data() + static_cast<std::size_t>(y) * scaler.sourceWidth;
        const std::uint16_t* now = frame + static_cast<std::size_t>(y) * scaler.sourceWidth;
        if (scaler.whole || std::memcmp(kept, now, rowBytes) != 0) {
            changed[static_cast<std::size_t>(y)] = true;
            std::memcpy(kept, now, rowBytes);
            any = true;
        }
    }
    // Cleared only after the comparison, which reads it for each row. An early return for an empty
    // layout leaves it set.
    scaler.whole = false;
    if (!any) return false;
    // The kept rows were scaled from an older frame.
    scaler.rowAIndex = scaler.rowBIndex = -1;

    const int last = scaler.sourceHeight - 1;
    for (int oy = 0; oy < height; ++oy) {
        const int a = scaler.rows.first[static_cast<std::size_t>(oy)];
        const std::uint16_t w = scaler.rows.weight[static_cast<std::size_t>(oy)];
        const int b = std::min(a + 1, last);
        // A skipped row keeps what out already holds, so the caller must pass the same pixels
        // again from frame to frame. When 600 rows become 1080 and only source row 1 changed,
        // output rows 1, 2 and 3 are redrawn.
        if (!changed[static_cast<std::size_t>(a)] &&
            !(w != 0 && changed[static_cast<std::size_t>(b)]))
            continue;
        std::uint32_t* target =
            out + static_cast<std::size_t>(scaler.layout.y + oy) * pitch + scaler.layout.x;
        const std::vector<std::uint32_t>& upper = ScaledRow(scaler, frame, a, false);
        if (w == 0) {
            std::memcpy(target, upper.data(), static_cast<std::size_t>(width) * 4);
        } else {
            // The lower row must not be scaled into the buffer that upper refers to.
            const bool upperIsA = &upper == &scaler.rowA;
            const std::vector<std::uint32_t>& lower = ScaledRow(scaler, frame, b, upperIsA);
            BlendRows(upper.data(), lower.data(), target, width, w);
        }
        const int row = scaler.layout.y + oy;
        // Neighbouring rows grow one band: rows 1, 2 and 3 become the single band 1 to 4.
        if (!bands.empty() && bands.back().bottom == row)
            bands.back().bottom = row + 1;
        else
            bands.push_back({row, row + 1});
    }
    return true;
}
