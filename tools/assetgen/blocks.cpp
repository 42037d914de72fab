// Blocks and pieces: the bevelled tiles, the shapes of the twelve ordinary pieces with their
// rotations and fuse drawings, the piece sheets, the garbage fill strips, the statistics panels,
// the rocks and the cracked-cell overlay. Everything here is drawn into the field by the game,
// so it keeps to the field's colour rules: black only where empty, and the colours the fire reads
// only in fuses and charges.
#include "assets.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// --- Palette ---------------------------------------------------------------------------------

Pixel Exact(int r, int g, int b) {
    return PixelOf565(Raw565({static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                              static_cast<std::uint8_t>(b)}));
}

const std::array<Pixel, 8> kChargeEdge = {
    Exact(200, 32, 32), Exact(216, 40, 36), Exact(232, 52, 40), Exact(248, 68, 48),
    Exact(255, 84, 56), Exact(244, 72, 52), Exact(228, 60, 44), Exact(212, 44, 38)};
const std::array<Pixel, 8> kChargeCentre = {
    Exact(255, 200, 64),  Exact(255, 212, 80),  Exact(255, 224, 100), Exact(255, 236, 130),
    Exact(255, 248, 170), Exact(255, 240, 140), Exact(255, 228, 110), Exact(255, 216, 90)};
// The fuse: a dark tarred cord, its lit upper (left) strand and its shaded lower (right) one.
const Pixel kFuseA = Exact(104, 80, 60);
const Pixel kFuseB = Exact(52, 36, 28);
// Its outline, light on both sides so that the cord reads on every block colour, dark or light.
const Pixel kFuseRim = Exact(250, 240, 210);
constexpr std::uint16_t kBurnt = 60000;

const std::array<bool, 65536>& ReservedTable() {
    static const std::array<bool, 65536> table = [] {
        std::array<bool, 65536> t{};
        t[Raw565(kFuseA)] = t[Raw565(kFuseB)] = t[kBurnt] = true;
        for (int i = 0; i < 8; ++i) t[Raw565(kChargeEdge[i])] = t[Raw565(kChargeCentre[i])] = true;
        int count = 0;
        for (bool b : t) count += b;
        if (count != 19) throw std::logic_error("fire colours are not all distinct");
        return t;
    }();
    return table;
}

// --- Shapes ----------------------------------------------------------------------------------

struct Shape {
    std::vector<Cell> cells; // rotation 0
    double cx, cy;           // turning point in cell units
    std::array<Cell, 4> shift{};
};

// Kinds 0..6 the seven four-cell pieces; 7..11 our five: U, big T, plus, three-bar, corner.
const std::array<Shape, 12> kShapes = {{
    {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}, 1.5, 1.5, {{{0, 0}, {0, 0}, {0, -1}, {1, 0}}}},
    {{{2, 0}, {1, 1}, {2, 1}, {3, 1}}, 2, 1, {}},
    {{{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 1.5, 1.5, {}},
    {{{2, 0}, {3, 0}, {1, 1}, {2, 1}}, 2, 1, {}},
    {{{1, 0}, {2, 0}, {2, 1}, {3, 1}}, 2, 1, {}},
    {{{3, 0}, {1, 1}, {2, 1}, {3, 1}}, 2, 1, {}},
    {{{1, 0}, {1, 1}, {2, 1}, {3, 1}}, 2, 1, {}},
    {{{1, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}}, 2, 1, {}},
    {{{1, 0}, {2, 0}, {3, 0}, {2, 1}, {2, 2}}, 2, 1, {}},
    {{{2, 0}, {1, 1}, {2, 1}, {3, 1}, {2, 2}}, 2, 1, {}},
    {{{1, 1}, {2, 1}, {3, 1}}, 2, 1, {}},
    {{{1, 0}, {1, 1}, {2, 1}}, 1.5, 0.5, {}},
}};

Cell Turn(const Shape& s, Cell c, int rotation) {
    double x = c.x - s.cx, y = c.y - s.cy;
    for (int i = 0; i < rotation; ++i) {
        const double nx = -y, ny = x; // clockwise on the screen
        x = nx;
        y = ny;
    }
    return {static_cast<int>(std::lround(x + s.cx)) + s.shift[rotation].x,
            static_cast<int>(std::lround(y + s.cy)) + s.shift[rotation].y};
}

// Directions: 0 left, 1 up, 2 right, 3 down (clockwise order, so a turn adds 1).
constexpr int kDx[4] = {-1, 0, 1, 0};
constexpr int kDy[4] = {0, -1, 0, 1};

// A fuse drawing: per rotation-0 cell, the set of directions its fuse runs from the centre.
struct Fuse {
    std::vector<std::array<bool, 4>> arms; // parallel to Shape::cells
    int charge = -1;                       // index of a cell drawn as a charge
};

int CellIndex(const Shape& s, int x, int y) {
    for (std::size_t i = 0; i < s.cells.size(); ++i)
        if (s.cells[i].x == x && s.cells[i].y == y) return static_cast<int>(i);
    return -1;
}

// Builds a fuse tree over all cells of the shape by a seeded random walk, then opens exits to
// the outside: two for patterns 0 and 2, three for pattern 1, preferring the tree's leaves and
// straight continuations, so that fuses of neighbouring pieces meet often.
Fuse MakeFuse(int kind, int pattern) {
    const Shape& s = kShapes[kind];
    Fuse f;
    f.arms.assign(s.cells.size(), {false, false, false, false});
    Random rnd(static_cast<std::uint64_t>(kind * 7 + pattern * 131 + 5));
    const int n = static_cast<int>(s.cells.size());

    if (kind == 9 && pattern == 1) { // the plus with its charge in the middle
        f.charge = CellIndex(s, 2, 1);
        for (int i = 0; i < n; ++i) {
            if (i == f.charge) continue;
            const Cell c = s.cells[i];
            for (int d = 0; d < 4; ++d) {
                if (c.x + kDx[d] == 2 && c.y + kDy[d] == 1) {
                    f.arms[i][d] = true;
                    f.arms[i][(d + 2) % 4] = true; // straight out on the far side
                }
            }
        }
        return f;
    }

    // Random spanning tree.
    std::vector<bool> in(n, false);
    std::vector<int> order;
    const int start = rnd.Int(n);
    in[start] = true;
    order.push_back(start);
    for (int added = 1; added < n;) {
        const int from = order[rnd.Int(static_cast<int>(order.size()))];
        const int d = rnd.Int(4);
        const Cell c = s.cells[from];
        const int to = CellIndex(s, c.x + kDx[d], c.y + kDy[d]);
        if (to < 0 || in[to]) continue;
        in[to] = true;
        order.push_back(to);
        f.arms[from][d] = true;
        f.arms[to][(d + 2) % 4] = true;
        ++added;
    }

    // Exits.
    const int wanted = pattern == 1 ? 3 : 2;
    struct Option {
        int cell, dir;
        double score;
    };
    std::vector<Option> options;
    for (int i = 0; i < n; ++i) {
        const Cell c = s.cells[i];
        int degree = 0;
        for (bool a : f.arms[i]) degree += a;
        for (int d = 0; d < 4; ++d) {
            if (CellIndex(s, c.x + kDx[d], c.y + kDy[d]) >= 0) continue;
            double score = rnd.Uniform();
            if (degree <= 1) score += 1.0;                           // a leaf
            if (degree == 1 && f.arms[i][(d + 2) % 4]) score += 0.6; // runs straight on
            options.push_back({i, d, score});
        }
    }
    std::sort(options.begin(), options.end(),
              [](const Option& a, const Option& b) { return a.score > b.score; });
    int opened = 0;
    std::vector<int> usedCells;
    for (const Option& o : options) {
        if (opened == wanted) break;
        if (std::count(usedCells.begin(), usedCells.end(), o.cell) && n > wanted) continue;
        f.arms[o.cell][o.dir] = true;
        usedCells.push_back(o.cell);
        ++opened;
    }
    return f;
}

// The long piece's first drawing is fixed: the game samples the fuse colours at its left end.
Fuse FuseOf(int kind, int pattern) {
    if (kind == 0 && pattern == 0) {
        Fuse f;
        f.arms.assign(4, {true, false, true, false});
        return f;
    }
    return MakeFuse(kind, pattern);
}

} // namespace

void AvoidReserved(Canvas& canvas) {
    const auto& reserved = ReservedTable();
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const Pixel p = GetPixel(canvas, x, y);
            if (GetAlpha(canvas, x, y) == 0 && p.r == 0 && p.g == 0 && p.b == 0) continue;
            std::uint16_t raw = Raw565(p);
            if (!reserved[raw]) continue;
            const int g6 = (raw >> 5) & 63;
            raw = static_cast<std::uint16_t>((raw & ~(63 << 5)) | ((g6 > 0 ? g6 - 1 : 1) << 5));
            if (reserved[raw]) raw ^= 1;
            PutPixel(canvas, x, y, PixelOf565(raw));
        }
}

Colour KindColour(int kind) {
    static const std::array<Colour, 16> colours = {
        Rgb(0, 200, 235),  Rgb(155, 60, 225),  Rgb(250, 215, 30), Rgb(40, 200, 60),
        Rgb(230, 40, 45),  Rgb(250, 135, 20),  Rgb(40, 90, 240),  Rgb(245, 80, 170),
        Rgb(165, 225, 30), Rgb(185, 190, 210), Rgb(175, 105, 55), Rgb(20, 160, 145),
        Rgb(90, 90, 100),  Rgb(60, 140, 255),  Rgb(255, 150, 40), Rgb(60, 170, 80)};
    return colours.at(kind);
}

void DrawBlock(Canvas& canvas, int x0, int y0, int s, Colour base, BlockStyle style,
               std::uint64_t seed) {
    const int bw = std::max(1, (s + 3) / 9);
    const double nz = static_cast<double>(seed % 9973);
    for (int j = 0; j < s; ++j)
        for (int i = 0; i < s; ++i) {
            const int dTop = j, dLeft = i, dBottom = s - 1 - j, dRight = s - 1 - i;
            const int ring = std::min({dTop, dLeft, dBottom, dRight});
            Colour col;
            double grain = 0;
            if (style == BlockStyle::Stone || style == BlockStyle::Garbage)
                grain = Fbm2((i + x0) * 0.45 + nz, (j + y0) * 0.45 - nz, 3) *
                        (style == BlockStyle::Stone ? 0.16 : 0.08);
            if (ring <= bw) {
                // Which edge: nearest one; corners split along the diagonal (the light of both).
                const bool outer = ring == 0;
                double light = 0;
                int sides = 0;
                auto side = [&](bool nearest, double outerLight, double innerLight) {
                    if (!nearest) return;
                    light += outer ? outerLight : innerLight;
                    ++sides;
                };
                side(dTop == ring, 0.62, 0.42);
                side(dLeft == ring, 0.45, 0.28);
                side(dBottom == ring, -0.62, -0.42);
                side(dRight == ring, -0.5, -0.3);
                light /= sides;
                if (style == BlockStyle::Glossy) light *= 1.1;
                col = Shade(base, light + grain);
            } else {
                const double t = (j - bw) / std::max(1.0, s - 2.0 * bw - 1);
                const double u = (i - bw) / std::max(1.0, s - 2.0 * bw - 1);
                switch (style) {
                case BlockStyle::Classic: {
                    col = Mix(Lighten(base, 0.2), Darken(base, 0.18), 0.55 * t + 0.45 * u);
                    const double d = std::hypot(u - 0.28, t - 0.25) / 0.45;
                    col = Lighten(col, 0.38 * std::pow(std::max(0.0, 1 - d), 2));
                    break;
                }
                case BlockStyle::Glossy: {
                    // A jewel: a soft sheen over the upper half, a warm glow low down.
                    col = Mix(Lighten(base, 0.1), Darken(base, 0.22), t);
                    const double ex = (u - 0.5) / 0.62, ey = (t + 0.02) / 0.52;
                    const double inside = 1 - (ex * ex + ey * ey);
                    if (inside > 0)
                        col =
                            Lighten(col, 0.18 + 0.3 * (1 - t / 0.5) * SmoothStep(0, 0.25, inside));
                    const double low = std::hypot((u - 0.5) / 0.5, (t - 1.0) / 0.35);
                    if (low < 1) col = Lighten(col, 0.22 * (1 - low));
                    break;
                }
                case BlockStyle::Stone: {
                    col = Mix(Lighten(base, 0.08), Darken(base, 0.25), 0.5 * t + 0.5 * u);
                    col = Shade(col, grain);
                    break;
                }
                case BlockStyle::Garbage: {
                    col = Mix(Lighten(base, 0.1), Darken(base, 0.12), 0.5 * t + 0.5 * u);
                    // An engraved inner square.
                    const int inner = bw + std::max(2, s / 6);
                    const int r2 = ring - inner;
                    if (r2 == 0)
                        col =
                            (dTop == ring || dLeft == ring) ? Darken(col, 0.3) : Lighten(col, 0.25);
                    col = Shade(col, grain);
                    break;
                }
                }
            }
            PutColour(canvas, x0 + i, y0 + j, Clamp(col));
        }
    // A small glint near the top-left corner.
    if (s >= 12 && style != BlockStyle::Garbage) {
        const int gx = x0 + bw + 2, gy = y0 + bw + 1;
        const double strength = style == BlockStyle::Stone ? 0.35 : 0.75;
        BlendColour(canvas, gx, gy, {1, 1, 1}, strength);
        BlendColour(canvas, gx + 1, gy, {1, 1, 1}, strength * 0.6);
        BlendColour(canvas, gx, gy + 1, {1, 1, 1}, strength * 0.45);
    }
}

std::vector<Cell> PieceCells(int kind, int rotation) {
    const Shape& s = kShapes.at(kind);
    std::vector<Cell> out;
    for (Cell c : s.cells) out.push_back(Turn(s, c, rotation));
    return out;
}

namespace {

BlockStyle SheetStyle(int mode) {
    return mode == 0 ? BlockStyle::Classic : mode == 1 ? BlockStyle::Glossy : BlockStyle::Stone;
}

Colour SheetColour(int kind, int mode) {
    Colour c = KindColour(kind);
    if (mode == 2) c = Mix(Darken(c, 0.05), Rgb(130, 120, 110), 0.12); // a little stonier
    return c;
}

// Paints the fuse of one cell (top-left at x0, y0) with arms in the given screen directions:
// horizontal runs on rows 9 and 10, vertical runs on columns 9 and 10, each to the cell's edge;
// a light rim either side of the cord (rows or columns 8 and 11) and a soft shadow below it.
void PaintFuseCell(Canvas& canvas, int x0, int y0, const std::array<bool, 4>& arms) {
    auto fuse = [&](int x, int y, bool upperOrLeft) {
        PutPixel(canvas, x0 + x, y0 + y, upperOrLeft ? kFuseA : kFuseB);
    };
    auto shade = [&](int x, int y, double amount) {
        const Pixel p = GetPixel(canvas, x0 + x, y0 + y);
        Colour c{p.r / 255.0, p.g / 255.0, p.b / 255.0};
        PutColour(canvas, x0 + x, y0 + y, Darken(c, amount));
    };
    auto rim = [&](int x, int y) { PutPixel(canvas, x0 + x, y0 + y, kFuseRim); };
    int count = 0;
    for (bool a : arms) count += a;
    // The span of each arm along the cell, and the knot where a cord ends inside it.
    auto span = [](int d, int& a, int& b) {
        a = d == 0 || d == 1 ? 0 : 9;
        b = d == 0 || d == 1 ? 10 : 19;
    };
    // Shadow, then rims, then the cord over both, so crossings stay clean.
    for (int d = 0; d < 4; ++d) {
        if (!arms[d]) continue;
        int a, b;
        span(d, a, b);
        for (int i = a; i <= b; ++i) {
            if (d == 0 || d == 2)
                shade(i, 12, 0.35);
            else
                shade(12, i, 0.35);
        }
    }
    for (int d = 0; d < 4; ++d) {
        if (!arms[d]) continue;
        int a, b;
        span(d, a, b);
        for (int i = a; i <= b; ++i) {
            if (d == 0 || d == 2) {
                rim(i, 8);
                rim(i, 11);
            } else {
                rim(8, i);
                rim(11, i);
            }
        }
    }
    if (count == 1)
        for (int i = 8; i <= 11; ++i) {
            rim(i, 8);
            rim(i, 11);
            rim(8, i);
            rim(11, i);
        }
    for (int d = 0; d < 4; ++d) {
        if (!arms[d]) continue;
        int a, b;
        span(d, a, b);
        for (int i = a; i <= b; ++i) {
            if (d == 0 || d == 2) {
                fuse(i, 9, true);
                fuse(i, 10, false);
            } else {
                fuse(9, i, true);
                fuse(10, i, false);
            }
        }
    }
    if (count == 1) {
        fuse(9, 9, true);
        fuse(10, 9, true);
        fuse(9, 10, false);
        fuse(10, 10, false);
    }
}

// One 80 x 80 piece picture: kind 0..11, rotation, mode (0 Classic, 1 Bonus, 2 Wickburn) and,
// in Wickburn, the fuse pattern.
Canvas PiecePicture(int kind, int rotation, int mode, int pattern) {
    const Shape& s = kShapes[kind];
    Canvas pic = MakeCanvas(80, 80);
    const Colour base = SheetColour(kind, mode);
    for (std::size_t i = 0; i < s.cells.size(); ++i) {
        const Cell c = Turn(s, s.cells[i], rotation);
        DrawBlock(pic, c.x * 20, c.y * 20, 20, base, SheetStyle(mode),
                  HashName("cell") + i * 31 + kind * 7 + rotation);
    }
    AvoidReserved(pic);
    if (mode != 2) return pic;
    const Fuse f = FuseOf(kind, pattern);
    for (std::size_t i = 0; i < s.cells.size(); ++i) {
        const Cell c = Turn(s, s.cells[i], rotation);
        if (static_cast<int>(i) == f.charge) {
            DrawCharge(pic, c.x * 20, c.y * 20, 0, -1);
            continue;
        }
        std::array<bool, 4> arms{};
        for (int d = 0; d < 4; ++d) arms[(d + rotation) % 4] = f.arms[i][d];
        PaintFuseCell(pic, c.x * 20, c.y * 20, arms);
    }
    return pic;
}

void PlacePieces(Canvas& sheet, int mode, int pattern, int lastKind) {
    for (int kind = 0; kind <= lastKind; ++kind)
        for (int rot = 0; rot < 4; ++rot) {
            const Canvas pic = PiecePicture(kind, rot, mode, pattern);
            CopyRect(sheet, ((kind % 2) * 4 + rot) * 80, (kind / 2) * 80, pic, 0, 0, 80, 80);
        }
}

// Garbage tiles of a mode: five greyish blocks of one family.
Canvas FillStrip(int mode) {
    Canvas strip = MakeCanvas(100, 20);
    static const std::array<std::array<Colour, 5>, 3> families = {{
        {Rgb(120, 130, 150), Rgb(100, 112, 135), Rgb(140, 148, 165), Rgb(110, 125, 140),
         Rgb(130, 135, 155)},
        {Rgb(130, 115, 150), Rgb(112, 100, 135), Rgb(150, 135, 165), Rgb(120, 110, 145),
         Rgb(140, 125, 150)},
        {Rgb(135, 120, 100), Rgb(115, 100, 85), Rgb(150, 135, 115), Rgb(125, 112, 98),
         Rgb(140, 125, 108)},
    }};
    for (int i = 0; i < 5; ++i)
        DrawBlock(strip, i * 20, 0, 20, families[mode][i], BlockStyle::Garbage,
                  HashName("fill") + mode * 17 + i);
    AvoidReserved(strip);
    return strip;
}

} // namespace

// A charge: a bundle of three sticks of dynamite bound with tape. The middle stick's lit face
// (columns 9 and 10) carries the frame's edge colour, the tape across the bundle (rows 9 and 10)
// its centre colour, so fire entering at the middle of any side runs to the centre; the
// top-left corner carries the edge colour too, where the game samples it.
void DrawCharge(Canvas& canvas, int x0, int y0, int frame, int spark) {
    Canvas c = MakeCanvas(20, 20);
    struct Stick {
        int left, right;
    };
    static const std::array<Stick, 3> sticks = {{{0, 5}, {7, 12}, {14, 19}}};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            Colour col = Rgb(46, 14, 12); // the dark between the sticks
            for (const Stick& s : sticks) {
                if (x < s.left || x > s.right) continue;
                // A paper cylinder lit from the upper left: bright left of its middle.
                const double u = (x - s.left + 0.5) / (s.right - s.left + 1.0);
                const double light = std::exp(-std::pow((u - 0.38) / 0.3, 2));
                col = Mix(Rgb(110, 18, 16), Rgb(236, 70, 52), light);
                col = Darken(col, 0.35 * SmoothStep(0.7, 1.0, u));
                // The crimped ends of the sticks.
                if (y == 0) col = Lighten(col, 0.25);
                if (y == 19) col = Darken(col, 0.35);
            }
            PutColour(c, x, y, Clamp(col));
        }
    // The tape's edges.
    for (int x = 0; x < 20; ++x) {
        PutPixel(c, x, 8, {150, 112, 52});
        PutPixel(c, x, 11, {96, 66, 30});
    }
    AvoidReserved(c);
    const Pixel edge = kChargeEdge[frame], centre = kChargeCentre[frame];
    for (int i = 0; i < 20; ++i) {
        PutPixel(c, 9, i, edge);
        PutPixel(c, 10, i, edge);
    }
    for (int i = 0; i < 20; ++i) {
        PutPixel(c, i, 9, centre);
        PutPixel(c, i, 10, centre);
    }
    PutPixel(c, 9, 9, edge);
    PutPixel(c, 0, 0, edge);
    if (spark >= 0) {
        // A glint running down the sticks, off the fire paths.
        static const std::array<Cell, 6> spots = {
            {{2, 3}, {16, 4}, {2, 15}, {16, 15}, {7, 5}, {13, 14}}};
        const Cell p = spots[spark % spots.size()];
        PutPixel(c, p.x, p.y, {255, 255, 235});
        for (int d = 0; d < 4; ++d) PutPixel(c, p.x + kDx[d], p.y + kDy[d], {255, 225, 120});
    }
    CopyRect(canvas, x0, y0, c, 0, 0, 20, 20);
}

namespace {

// Downscales by averaging (for the small icons of the statistics panel).
Canvas Shrink(const Canvas& src, int w, int h) {
    Canvas out = MakeCanvas(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double r = 0, g = 0, b = 0, a = 0, n = 0;
            const int x0 = x * src.width / w, x1 = std::max(x0 + 1, (x + 1) * src.width / w);
            const int y0 = y * src.height / h, y1 = std::max(y0 + 1, (y + 1) * src.height / h);
            for (int j = y0; j < y1; ++j)
                for (int i = x0; i < x1; ++i) {
                    const Pixel p = GetPixel(src, i, j);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                    a += GetAlpha(src, i, j);
                    ++n;
                }
            if (a / n < 60) continue;
            PutPixel(out, x, y,
                     {static_cast<std::uint8_t>(r / n * 255 / (a / n)),
                      static_cast<std::uint8_t>(std::min(255.0, g / n * 255 / (a / n))),
                      static_cast<std::uint8_t>(std::min(255.0, b / n * 255 / (a / n)))});
        }
    return out;
}

// Background of the count boxes; the statistics digits carry the same colour.
const Colour kCountBox = Rgb(12, 22, 44);

Canvas StatusPanel(const PictureSet& set, int mode) {
    Canvas panel = MakeCanvas(70, 480);
    const int kinds = mode == 0 ? 7 : mode == 1 ? 16 : 14;
    static const std::array<Colour, 3> plateColour = {Rgb(70, 95, 140), Rgb(110, 70, 150),
                                                      Rgb(120, 70, 40)};
    const Colour plate = plateColour[mode];
    {
        Painter p(panel);
        cairo_t* cr = p.cr;
        for (int k = 0; k < kinds; ++k) {
            const double y = 30 * k + 1.5;
            RoundedRect(cr, 0.5, y, 69, 27, 6);
            FillLinear(cr, 0, y, 0, y + 27,
                       {{0, Lighten(plate, 0.35)}, {0.5, plate}, {1, Darken(plate, 0.35)}}, true);
            Stroke(cr, Darken(plate, 0.6), 1);
            RoundedRect(cr, 1.5, y + 1, 67, 25, 5);
            SetColour(cr, Lighten(plate, 0.5), 0.5);
            cairo_stroke(cr);
            // The icon well.
            RoundedRect(cr, 3, y + 2.5, 25, 22, 3);
            SetColour(cr, Darken(plate, 0.55));
            cairo_fill(cr);
        }
    }
    for (int k = 0; k < kinds; ++k) {
        const int top = 30 * k;
        // Count box, flush with the right edge, in the digits' own background colour.
        FillRect(panel, 29, top + 9, 41, 12, ToPixel(kCountBox));
        for (int x = 29; x < 70; ++x) PutColour(panel, x, top + 8, Darken(plate, 0.5));
        for (int x = 29; x < 70; ++x) PutColour(panel, x, top + 21, Lighten(plate, 0.45));
        for (int y = top + 8; y < top + 22; ++y) PutColour(panel, 28, y, Darken(plate, 0.5));
        // Icon.
        Canvas icon;
        if (k < 12) {
            const std::vector<Cell> cells = PieceCells(k, 0);
            int minX = 4, minY = 4, maxX = 0, maxY = 0;
            for (Cell c : cells) {
                minX = std::min(minX, c.x);
                maxX = std::max(maxX, c.x);
                minY = std::min(minY, c.y);
                maxY = std::max(maxY, c.y);
            }
            const int cs = 5;
            icon = MakeCanvas((maxX - minX + 1) * cs, (maxY - minY + 1) * cs);
            for (Cell c : cells)
                DrawBlock(icon, (c.x - minX) * cs, (c.y - minY) * cs, cs, KindColour(k),
                          BlockStyle::Classic, 1);
        } else {
            const Canvas pic = SpecialPiecePicture(set, k, mode == 2 ? 2 : 1);
            if (k == 15) {
                Canvas part = MakeCanvas(40, 40);
                CopyRect(part, 0, 0, pic, 20, 20, 40, 40);
                icon = Shrink(part, 20, 20);
            } else {
                Canvas part = MakeCanvas(20, 20);
                CopyRect(part, 0, 0, pic, 40, 20, 20, 20);
                icon = Shrink(part, 16, 16);
            }
        }
        CopyKeyed(panel, 3 + (25 - icon.width) / 2, top + 3 + (22 - icon.height) / 2, icon);
    }
    return panel;
}

// A rock: a block of dark stone as large as its cells, lit like the blocks (a light top and
// left rim, a shadow along the bottom and right) with a rough, cracked face, so that the cells a
// blast leaves of it still look like stone.
Canvas Rock(int size, std::uint64_t seed) {
    Canvas c = MakeCanvas(size, size);
    Random rnd(seed);
    const double phase = rnd.Range(0, 100);
    const int rimWidth = 2 + size / 30;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double v = (y + 0.5) / size;
            // Facets: the stone's face rises and falls in broad planes, lit from the upper left.
            const double f = 2.2 / size;
            const double bump = Fbm2(x * f + phase, y * f, 3);
            const double bx = (Fbm2((x + 1) * f + phase, y * f, 3) - bump) / f;
            const double by = (Fbm2(x * f + phase, (y + 1) * f, 3) - bump) / f;
            const double facet = std::clamp(-(bx + by) * 0.9, -1.0, 1.0);
            const double grain = Fbm2(x * 0.9 + phase, y * 0.9, 2);
            Colour col =
                Mix(Rgb(38, 34, 34), Rgb(96, 86, 78),
                    std::clamp(0.42 + 0.3 * facet + 0.1 * grain + 0.15 * (0.5 - v), 0.0, 1.0));
            const double crack = std::fabs(Noise2(x * 2.5 / size + phase * 2, y * 2.5 / size));
            if (crack < 0.035) col = Darken(col, 0.5);
            // The blocks' lighting: a light rim at the top and left, a shadow at the bottom and
            // right, strongest at the outer edge.
            const int dTop = y, dLeft = x, dBottom = size - 1 - y, dRight = size - 1 - x;
            const int ring = std::min({dTop, dLeft, dBottom, dRight});
            if (ring < rimWidth) {
                const double strength = 1.0 - ring / static_cast<double>(rimWidth);
                double light = 0;
                if (dTop == ring)
                    light = 0.45;
                else if (dLeft == ring)
                    light = 0.3;
                else if (dBottom == ring)
                    light = -0.6;
                else
                    light = -0.5;
                col = Shade(col, light * (0.5 + 0.5 * strength));
            }
            PutColour(c, x, y, Clamp(col));
        }
    AvoidReserved(c);
    return c;
}

// Cracks spreading from the centre, drawn over a burnt cell while it breaks.
Canvas Cracked() {
    Canvas c = MakeCanvas(20, 20);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int pass = 0; pass < 2; ++pass) {
            Random rnd(77); // the same cracks in both passes: light edge, then dark line
            const double off = pass == 0 ? 0.7 : 0;
            for (int i = 0; i < 7; ++i) {
                double x = 10, y = 10;
                double a = i * 2 * M_PI / 7 + rnd.Range(-0.3, 0.3);
                cairo_move_to(cr, x + off, y + off);
                for (int s = 0; s < 4; ++s) {
                    a += rnd.Range(-0.5, 0.5);
                    x += std::cos(a) * 3.2;
                    y += std::sin(a) * 3.2;
                    cairo_line_to(cr, x + off, y + off);
                }
            }
            Stroke(cr, pass == 0 ? Rgb(215, 205, 185) : Rgb(40, 32, 28), pass == 0 ? 1.2 : 1.4);
        }
    }
    AvoidReserved(c);
    return c;
}

// Digits of the statistics panel: a small LED face on the count boxes' own colour, 10 x 10.
Canvas StatDigits() {
    static const std::array<std::array<const char*, 8>, 10> font = {{
        {"01110", "10001", "10011", "10101", "11001", "10001", "10001", "01110"},
        {"00100", "01100", "00100", "00100", "00100", "00100", "00100", "01110"},
        {"01110", "10001", "00001", "00010", "00100", "01000", "10000", "11111"},
        {"11110", "00001", "00001", "01110", "00001", "00001", "00001", "11110"},
        {"00010", "00110", "01010", "10010", "11111", "00010", "00010", "00010"},
        {"11111", "10000", "10000", "11110", "00001", "00001", "10001", "01110"},
        {"00110", "01000", "10000", "11110", "10001", "10001", "10001", "01110"},
        {"11111", "00001", "00010", "00100", "01000", "01000", "01000", "01000"},
        {"01110", "10001", "10001", "01110", "10001", "10001", "10001", "01110"},
        {"01110", "10001", "10001", "10001", "01111", "00001", "00010", "01100"},
    }};
    Canvas c = MakeCanvas(100, 10);
    FillRect(c, 0, 0, 100, 10, ToPixel(kCountBox));
    for (int d = 0; d < 10; ++d) {
        auto lit = [&](int x, int y) {
            return x >= 0 && x < 5 && y >= 0 && y < 8 && font[d][y][x] == '1';
        };
        for (int y = -1; y <= 8; ++y)
            for (int x = -1; x <= 5; ++x) {
                const int px = d * 10 + 3 + x, py = 1 + y;
                if (lit(x, y)) {
                    PutColour(c, px, py, Mix(Rgb(200, 245, 255), Rgb(90, 200, 255), y / 7.0));
                } else if (lit(x - 1, y) || lit(x, y - 1) || lit(x + 1, y) || lit(x, y + 1)) {
                    PutColour(c, px, py, Mix(kCountBox, Rgb(60, 150, 220), 0.35));
                }
            }
    }
    return c;
}

} // namespace

void MakeBlockPictures(PictureSet& set) {
    Canvas classic = MakeCanvas(640, 320);
    PlacePieces(classic, 0, 0, 6);
    Emit(set, "classicpieces.bmp", classic);

    Canvas bonus = MakeCanvas(640, 560);
    PlacePieces(bonus, 1, 0, 11);
    for (int k = 12; k <= 15; ++k)
        CopyRect(bonus, (k - 12) * 80, 480, SpecialPiecePicture(set, k, 1), 0, 0, 80, 80);
    Emit(set, "bonuspieces.bmp", bonus);

    Canvas fuse1 = MakeCanvas(640, 560);
    PlacePieces(fuse1, 2, 0, 11);
    for (int k = 12; k <= 13; ++k)
        CopyRect(fuse1, (k - 12) * 80, 480, SpecialPiecePicture(set, k, 2), 0, 0, 80, 80);
    for (int i = 0; i < 8; ++i) DrawCharge(fuse1, 208 + 20 * i, 500, i, -1);
    Emit(set, "piecefuse1.bmp", fuse1);
    for (int pattern = 1; pattern <= 2; ++pattern) {
        Canvas sheet = MakeCanvas(640, 480);
        PlacePieces(sheet, 2, pattern, 11);
        Emit(set, "piecefuse" + std::to_string(pattern + 1) + ".bmp", sheet);
    }

    Emit(set, "classicfill.bmp", FillStrip(0));
    Emit(set, "bonusfill.bmp", FillStrip(1));
    Emit(set, "fusefill.bmp", FillStrip(2));

    Emit(set, "classicStatus.bmp", StatusPanel(set, 0));
    Emit(set, "BonusStatus.bmp", StatusPanel(set, 1));
    Emit(set, "fuseStatus.bmp", StatusPanel(set, 2));

    Emit(set, "rocksmall.bmp", Rock(20, 11));
    Emit(set, "rockmedium.bmp", Rock(40, 12));
    Emit(set, "rocklarge.bmp", Rock(60, 13));
    Emit(set, "cracked.bmp", Cracked());
    Emit(set, "statnumbers.bmp", StatDigits());
}
