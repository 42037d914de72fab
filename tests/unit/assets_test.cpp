// The generated pictures and data files, checked the way the game reads them: through LoadSurface
// and ReadPixel. Covers the file list and sizes, black as the only transparent colour, the piece
// sheets (cells sampled at the 16 centres, shapes, rotations, spawn places), the special pieces and
// their strips, the Wickburn colour classes with real fires burnt across generated pieces, the
// glyphs and digits, the frames' windows and the first data files.
#include "asset_list.h"
#include "platform/program.h"
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kCharacterSet = "abcdefghijklmnopqrstuvwxyz0123456789&!?/+-:\"'. ";

// --- Reading pictures ------------------------------------------------------------------------

class Pictures : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = ProgramFolder();
        SetProgramFolder(BRIXELLA_PROGRAM_DIR);
    }
    void TearDown() override { SetProgramFolder(saved); }

  private:
    std::string saved;
};

// A picture under graphics/ loaded by the game's loader at the given size.
Surface Load(const std::string& name, int w, int h) {
    std::string path = "\\graphics\\" + name;
    std::replace(path.begin(), path.end(), '/', '\\');
    Surface s;
    LoadSurface(s, path, w, h, 0);
    return s;
}

std::uint32_t Px(const Surface& s, int x, int y) {
    return ReadPixel(s, x, y);
}

// A part of a picture, copied opaque as the catalogue cuts its strips.
Surface Cut(const Surface& from, int x, int y, int w, int h) {
    Surface s;
    CreateBlankSurface(s, w, h, 0);
    BltOpaque(s, 0, 0, w, h, from, x, y, w, h);
    return s;
}

int BlackCount(const Surface& s, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) n += Px(s, i, j) == 0;
    return n;
}

bool AllBlack(const Surface& s, int x, int y, int w, int h) {
    return BlackCount(s, x, y, w, h) == w * h;
}

// The BMP file as stored, for the checks of the format and of the 24-bit colours.
struct RawBmp {
    int width = 0, height = 0, bits = 0, compression = -1, headerSize = 0;
    bool bottomUp = false;
    std::vector<std::array<std::uint8_t, 3>> rgb; // row-major from the top
};

RawBmp ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    RawBmp bmp;
    auto u32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) |
                                         (static_cast<std::uint32_t>(b.at(at + 3)) << 24));
    };
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return bmp;
    const int offset = u32(10);
    bmp.headerSize = u32(14);
    bmp.width = u32(18);
    const int h = u32(22);
    bmp.bottomUp = h > 0;
    bmp.height = std::abs(h);
    bmp.bits = b.at(28) | (b.at(29) << 8);
    bmp.compression = u32(30);
    if (bmp.bits != 24) return bmp;
    const std::size_t row = (static_cast<std::size_t>(bmp.width) * 3 + 3) & ~std::size_t{3};
    if (b.size() < offset + row * bmp.height) {
        bmp.bits = -1;
        return bmp;
    }
    for (int y = 0; y < bmp.height; ++y) {
        const std::size_t at = offset + row * (bmp.bottomUp ? bmp.height - 1 - y : y);
        for (int x = 0; x < bmp.width; ++x)
            bmp.rgb.push_back({b[at + 3 * x + 2], b[at + 3 * x + 1], b[at + 3 * x]});
    }
    return bmp;
}

// --- The list of files ----------------------------------------------------------------------

// Expands "work{1..10}" and "{easy|hard}{0|}" into every name they stand for; a range keeps the
// width of its first bound ("{002..024}").
std::vector<std::string> Expand(const std::string& pattern) {
    const std::size_t open = pattern.find('{');
    if (open == std::string::npos) return {pattern};
    const std::size_t close = pattern.find('}', open);
    const std::string inside = pattern.substr(open + 1, close - open - 1);
    std::vector<std::string> choices;
    if (const std::size_t dots = inside.find(".."); dots != std::string::npos) {
        const std::string from = inside.substr(0, dots);
        for (int i = std::stoi(from); i <= std::stoi(inside.substr(dots + 2)); ++i) {
            std::string n = std::to_string(i);
            if (from.size() > 1 && n.size() < from.size()) n.insert(0, from.size() - n.size(), '0');
            choices.push_back(n);
        }
    } else {
        std::stringstream ss(inside);
        for (std::string c; std::getline(ss, c, '|');) choices.push_back(c);
        if (inside.back() == '|') choices.push_back("");
    }
    std::vector<std::string> out;
    for (const std::string& c : choices)
        for (const std::string& rest :
             Expand(pattern.substr(0, open) + c + pattern.substr(close + 1)))
            out.push_back(rest);
    return out;
}

// Every picture the game loads, with its size, as the game's documents give them.
const char* const kExpectedPictures = R"(
piecestats 70x20
bombs 260x20
detonators 160x20
linearrow 220x20
columnarrow 220x20
earth 800x40
{easy|medium|hard}{0|} 82x28
{help|menu|high|exit}{0|1} 40x40
{menuhigh|menuhelp} 225x75
{cursor|cursor2} 20x20
intro 640x480
star 11x11
work{1..10} 11x11
statnumbers 100x10
scorenumbers 200x20
characterset 2400x50
select 50x50
rocklarge 60x60
rockmedium 40x40
rocksmall 20x20
cracked 20x20
megabomb{0..5} 40x40
{fault|kaboom|single|double|triple|quadrel|megaquadrel} 220x40
{classic|bonus|wickburn}{1|2} 130x45
{a|b|c}{2|} 50x50
{bar|colorbar|transbar} 250x20
highlight 25x20
level 50x19
height 60x22
transparency 120x22
{music|soundfx|voice} 92x15
{check|boxhighlight} 19x15
{leftarrow|rightarrow}{1|2} 15x15
{start1|start2} 120x37
classicframe 304x581
bonusframe 308x593
wickburnframe 299x571
blines 111x36
blevel 106x34
bheight 123x47
bbricks 125x34
bscore 95x35
numbers 317x36
explosion/eexplo{002..024} 80x80
explosion1/{12001..12015} 64x64
{menu|worksback|gameoverscreen|newhighscreen|rocketback} 800x600
backgrounds/{classic|bonus|wickburn}/{0..20} 400x300
{classicStatus|BonusStatus|fuseStatus} 70x480
{playclassic|playbonus|playfuse} 275x116
{playtypea|playtypeb|playtypec} 125x40
classicpieces 640x320
{bonuspieces|piecefuse1} 640x560
{piecefuse2|piecefuse3} 640x480
{classicfill|bonusfill|fusefill} 100x20
{gameover|pause} 260x420
rocketsmall 21x50
rocketmed 62x150
rocket 146x355
{rocketfire|rocketfire2} 48x40
icon 64x64
)";

std::map<std::string, std::pair<int, int>> ExpectedPictures() {
    std::map<std::string, std::pair<int, int>> files;
    std::stringstream ss(kExpectedPictures);
    for (std::string pattern, size; ss >> pattern >> size;) {
        const int w = std::stoi(size), h = std::stoi(size.substr(size.find('x') + 1));
        for (const std::string& name : Expand(pattern)) files["graphics/" + name + ".bmp"] = {w, h};
    }
    return files;
}

TEST_F(Pictures, TheGeneratorsListIsTheGamesListAndTheFolderHoldsExactlyThose) {
    const auto expected = ExpectedPictures();
    EXPECT_EQ(expected.size(), 227u); // 226 the game loads, and the window icon
    std::map<std::string, std::pair<int, int>> listed;
    for (const PictureFile& f : PictureFiles()) {
        EXPECT_TRUE(listed.emplace(f.path, std::pair{f.width, f.height}).second)
            << f.path << " listed twice";
    }
    EXPECT_EQ(listed, expected);

    std::set<std::string> onDisk;
    const fs::path root = BRIXELLA_PROGRAM_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root / "graphics"))
        if (entry.is_regular_file())
            onDisk.insert(fs::relative(entry.path(), root).generic_string());
    std::set<std::string> names;
    for (const auto& [name, size] : expected) names.insert(name);
    EXPECT_EQ(onDisk, names);
}

TEST_F(Pictures, EveryFileIsA24BitBottomUpBmpOfItsExactSize) {
    for (const auto& [name, size] : ExpectedPictures()) {
        const RawBmp bmp = ReadRaw(fs::path(BRIXELLA_PROGRAM_DIR) / name);
        EXPECT_EQ(bmp.headerSize, 40) << name;
        EXPECT_EQ(bmp.bits, 24) << name;
        EXPECT_EQ(bmp.compression, 0) << name;
        EXPECT_TRUE(bmp.bottomUp) << name;
        EXPECT_EQ(bmp.width, size.first) << name;
        EXPECT_EQ(bmp.height, size.second) << name;
        EXPECT_EQ(bmp.rgb.size(), static_cast<std::size_t>(size.first) * size.second) << name;
    }
}

// Black (raw 0) is transparent and empty; a colour meant to be seen must not come near it, or a
// converter that drops the low bits would make it a hole.
TEST_F(Pictures, OnlyTrueBlackIsNearBlack) {
    for (const auto& [name, size] : ExpectedPictures()) {
        const RawBmp bmp = ReadRaw(fs::path(BRIXELLA_PROGRAM_DIR) / name);
        int bad = 0;
        for (const auto& p : bmp.rgb) {
            const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
            bad += !black && p[0] < 8 && p[1] < 4 && p[2] < 8;
        }
        EXPECT_EQ(bad, 0) << name;
    }
}

TEST_F(Pictures, FullPicturesHaveNoTransparentPixel) {
    std::vector<std::string> full = {
        "menu",     "worksback", "gameoverscreen", "newhighscreen", "rocketback", "pause",
        "gameover", "megabomb0", "megabomb1",      "classicfill",   "bonusfill",  "fusefill",
        "menuhigh", "menuhelp",  "colorbar",       "transbar",      "statnumbers"};
    for (const char* mode : {"classic", "bonus", "wickburn"})
        for (int n = 0; n <= 20; ++n)
            full.push_back(std::string("backgrounds/") + mode + "/" + std::to_string(n));
    const auto sizes = ExpectedPictures();
    for (const std::string& name : full) {
        const auto [w, h] = sizes.at("graphics/" + name + ".bmp");
        const Surface s = Load(name + ".bmp", w, h);
        EXPECT_EQ(BlackCount(s, 0, 0, w, h), 0) << name;
    }
}

// --- Pieces ---------------------------------------------------------------------------------

using CellSet = std::vector<std::pair<int, int>>; // (column, row) in the 4 x 4 box

struct Sheet {
    const char* file;
    int height;
    int lastKind;
};
const std::array<Sheet, 5> kSheets = {{{"classicpieces.bmp", 320, 6},
                                       {"bonuspieces.bmp", 560, 11},
                                       {"piecefuse1.bmp", 560, 11},
                                       {"piecefuse2.bmp", 480, 11},
                                       {"piecefuse3.bmp", 480, 11}}};

// Picture (kind, rotation) of a sheet, cut as the game cuts it.
Surface PiecePicture(const Surface& sheet, int kind, int rotation) {
    if (kind >= 12) return Cut(sheet, (kind - 12) * 80, 480, 80, 80);
    return Cut(sheet, ((kind % 2) * 4 + rotation) * 80, (kind / 2) * 80, 80, 80);
}

// The cells as the game derives them: non-black samples at the 16 centres, column by column.
CellSet Cells(const Surface& piece) {
    CellSet cells;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (Px(piece, 20 * x + 10, 20 * y + 10) != 0) cells.push_back({x, y});
    return cells;
}

CellSet Normalised(CellSet c) {
    int mx = 9, my = 9;
    for (auto [x, y] : c) {
        mx = std::min(mx, x);
        my = std::min(my, y);
    }
    for (auto& [x, y] : c) {
        x -= mx;
        y -= my;
    }
    std::sort(c.begin(), c.end());
    return c;
}

CellSet TurnedClockwise(const CellSet& c) {
    CellSet t;
    for (auto [x, y] : c) t.push_back({3 - y, x});
    return Normalised(t);
}

// The same for every rotation of a shape: its smallest normalised form.
CellSet Canonical(const CellSet& c) {
    CellSet best = Normalised(c), turned = best;
    for (int i = 0; i < 3; ++i) {
        turned = TurnedClockwise(turned);
        best = std::min(best, turned);
    }
    return best;
}

bool Connected(const CellSet& c) {
    if (c.empty()) return false;
    std::set<std::pair<int, int>> left(c.begin(), c.end()), seen;
    std::vector<std::pair<int, int>> todo = {c[0]};
    while (!todo.empty()) {
        const auto p = todo.back();
        todo.pop_back();
        if (!left.count(p) || seen.count(p)) continue;
        seen.insert(p);
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            todo.push_back({p.first + dx, p.second + dy});
    }
    return seen.size() == c.size();
}

std::pair<double, double> Centroid(const CellSet& c) {
    double x = 0, y = 0;
    for (auto [cx, cy] : c) {
        x += cx;
        y += cy;
    }
    return {x / c.size(), y / c.size()};
}

TEST_F(Pictures, OrdinaryPiecesAreWholeCellsOnBlack) {
    for (const Sheet& sheetInfo : kSheets) {
        const Surface sheet = Load(sheetInfo.file, 640, sheetInfo.height);
        for (int kind = 0; kind <= sheetInfo.lastKind; ++kind)
            for (int rot = 0; rot < 4; ++rot) {
                const Surface p = PiecePicture(sheet, kind, rot);
                const CellSet cells = Cells(p);
                const std::string where = std::string(sheetInfo.file) + " kind " +
                                          std::to_string(kind) + " rotation " + std::to_string(rot);
                if (kind < 7) {
                    EXPECT_EQ(cells.size(), 4u) << where;
                }
                EXPECT_GE(cells.size(), 1u) << where;
                EXPECT_LE(cells.size(), 5u) << where;
                for (int cx = 0; cx < 4; ++cx)
                    for (int cy = 0; cy < 4; ++cy) {
                        const bool cell = Px(p, 20 * cx + 10, 20 * cy + 10) != 0;
                        const int black = BlackCount(p, 20 * cx, 20 * cy, 20, 20);
                        EXPECT_EQ(black, cell ? 0 : 400)
                            << where << " cell " << cx << "," << cy
                            << (cell ? " has holes" : " is not empty all over");
                    }
            }
        if (sheetInfo.height == 320) {
            // Kind 7's place in the Classic sheet: Classic never deals it.
            EXPECT_TRUE(AllBlack(sheet, 320, 240, 320, 80));
        }
    }
}

TEST_F(Pictures, ShapesTurnAboutTheirMiddleAndAreTheSameInEverySheet) {
    const Surface bonus = Load("bonuspieces.bmp", 640, 560);
    std::set<CellSet> forms;
    for (int kind = 0; kind < 12; ++kind) {
        std::array<CellSet, 4> rot;
        for (int q = 0; q < 4; ++q) rot[q] = Cells(PiecePicture(bonus, kind, q));
        EXPECT_TRUE(Connected(rot[0])) << "kind " << kind;
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(Normalised(rot[(q + 1) % 4]), TurnedClockwise(rot[q]))
                << "kind " << kind << ": rotation " << (q + 1) % 4 << " is rotation " << q
                << " turned clockwise";
            const auto [ax, ay] = Centroid(rot[q]);
            const auto [bx, by] = Centroid(rot[(q + 1) % 4]);
            EXPECT_LE(std::abs(ax - bx) + std::abs(ay - by), 1.01)
                << "kind " << kind << " wanders when it turns to rotation " << (q + 1) % 4;
        }
        EXPECT_TRUE(forms.insert(Canonical(rot[0])).second) << "kind " << kind << " repeats";
        for (const Sheet& other : kSheets) {
            if (kind > other.lastKind) continue;
            const Surface sheet = Load(other.file, 640, other.height);
            for (int q = 0; q < 4; ++q)
                EXPECT_EQ(Cells(PiecePicture(sheet, kind, q)), rot[q])
                    << other.file << " kind " << kind << " rotation " << q;
        }
    }
    // Seven four-cell shapes, all different under rotation: the seven classic pieces.
    std::set<CellSet> classic;
    for (int kind = 0; kind < 7; ++kind)
        classic.insert(Canonical(Cells(PiecePicture(bonus, kind, 0))));
    EXPECT_EQ(classic.size(), 7u);
    // The long piece lies in row 1 of its box.
    EXPECT_EQ(Cells(PiecePicture(bonus, 0, 0)), (CellSet{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
}

int SpawnX(int kind) {
    return kind == 0 || kind == 2 || kind == 11 || kind == 15 ? 100 : 80;
}
int SpawnY(int kind) {
    return kind == 0 || kind == 2 || kind == 10 || kind > 11 ? -20 : 0;
}

TEST_F(Pictures, EveryPieceEntersAtTheTopRoughlyCentred) {
    const Surface bonus = Load("bonuspieces.bmp", 640, 560);
    for (int kind = 0; kind < 16; ++kind) {
        const CellSet cells = Cells(PiecePicture(bonus, kind, 0));
        int top = 99, left = 99, right = -99;
        for (auto [x, y] : cells) {
            const int col = (SpawnX(kind) + 20 * x) / 20, row = (SpawnY(kind) + 20 * y) / 20;
            top = std::min(top, row);
            left = std::min(left, col);
            right = std::max(right, col);
        }
        EXPECT_EQ(top, 0) << "kind " << kind << " starts in the top row";
        EXPECT_GE(left, 0) << "kind " << kind;
        EXPECT_LE(right, 12) << "kind " << kind;
        EXPECT_NEAR((left + right) / 2.0, 6.0, 1.0) << "kind " << kind << " is off centre";
    }
}

// The next-piece picture is drawn 40 x 40 at a position fixed per kind; the shapes must sit so
// that every kind shows in the middle of the frame's next box.
TEST_F(Pictures, EveryNextPieceShowsInTheMiddleOfTheNextBox) {
    const Surface bonus = Load("bonuspieces.bmp", 640, 560);
    for (int kind = 0; kind < 16; ++kind) {
        const CellSet cells = Cells(PiecePicture(bonus, kind, 0));
        int minX = 99, maxX = -99, minY = 99, maxY = -99;
        for (auto [x, y] : cells) {
            minX = std::min(minX, 20 * x);
            maxX = std::max(maxX, 20 * x + 20);
            minY = std::min(minY, 20 * y);
            maxY = std::max(maxY, 20 * y + 20);
        }
        const int nx = kind == 0 || kind == 2 || kind == 11 ? 296 : 291;
        int dy = 45;
        if (kind == 0) dy -= 5;
        if (kind == 2) dy -= 10;
        if (kind >= 8 && kind <= 10) dy -= 5;
        if (kind > 11) dy -= 5;
        EXPECT_NEAR(nx + (minX + maxX) / 4.0, 316, 5) << "kind " << kind;
        EXPECT_NEAR(dy + (minY + maxY) / 4.0, 55, 5) << "kind " << kind;
    }
}

TEST_F(Pictures, BonusPiecesSampleOnlyTheirOwnCells) {
    const Surface bonus = Load("bonuspieces.bmp", 640, 560);
    const Surface fuse = Load("piecefuse1.bmp", 640, 560);
    const CellSet one = {{2, 1}};
    const CellSet quake = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    EXPECT_EQ(Cells(PiecePicture(bonus, 12, 0)), one) << "Bomb";
    EXPECT_EQ(Cells(PiecePicture(bonus, 13, 0)), one) << "ColumnClear";
    EXPECT_EQ(Cells(PiecePicture(bonus, 14, 0)), one) << "LineClear";
    EXPECT_EQ(Cells(PiecePicture(bonus, 15, 0)), quake) << "Earthquake";
    EXPECT_EQ(Cells(PiecePicture(fuse, 12, 0)), one) << "charge";
    EXPECT_EQ(Cells(PiecePicture(fuse, 13, 0)), one) << "detonator";
    // The Bomb's sparks leave from (26, 12): the end of its fuse.
    const Surface bomb = PiecePicture(bonus, 12, 0);
    EXPECT_LT(BlackCount(bomb, 24, 10, 5, 5), 25) << "no fuse at the spark origin";
    // The rest of the seventh rows is empty, except for the eight charge frames of Wickburn.
    EXPECT_TRUE(AllBlack(bonus, 320, 480, 320, 80));
    EXPECT_TRUE(AllBlack(fuse, 160, 480, 48, 80));
    EXPECT_TRUE(AllBlack(fuse, 368, 480, 272, 80));
    EXPECT_TRUE(AllBlack(fuse, 208, 480, 160, 20));
    EXPECT_TRUE(AllBlack(fuse, 208, 520, 160, 40));
}

// The game copies the animation frames over the bonus pieces' cells every frame; each must keep
// the cells occupied.
TEST_F(Pictures, AnimationFramesKeepTheirCellsOccupied) {
    const Surface earth = Load("earth.bmp", 800, 40);
    for (int f = 0; f < 20; ++f)
        for (auto [x, y] : {std::pair{10, 10}, {30, 10}, {10, 30}, {30, 30}})
            EXPECT_NE(Px(earth, 40 * f + x, y), 0u) << "earth frame " << f;
    for (const char* name : {"linearrow.bmp", "columnarrow.bmp"}) {
        const Surface strip = Load(name, 220, 20);
        for (int f = 0; f < 11; ++f) EXPECT_NE(Px(strip, 20 * f + 10, 10), 0u) << name << f;
    }
    const Surface detonators = Load("detonators.bmp", 160, 20);
    for (int f = 0; f < 8; ++f) EXPECT_NE(Px(detonators, 20 * f + 10, 10), 0u) << "detonator " << f;
    const Surface bombs = Load("bombs.bmp", 260, 20);
    for (int f = 0; f < 13; ++f)
        EXPECT_EQ(BlackCount(bombs, 20 * f, 0, 20, 20), 0) << "charge " << f;
}

TEST_F(Pictures, FillTilesAndRocksAreSolid) {
    for (const char* name : {"classicfill.bmp", "bonusfill.bmp", "fusefill.bmp"}) {
        const Surface strip = Load(name, 100, 20);
        for (int i = 0; i < 5; ++i) EXPECT_NE(Px(strip, 20 * i + 10, 10), 0u) << name << " " << i;
    }
    for (const auto& [name, size] :
         {std::pair{"rocksmall.bmp", 20}, {"rockmedium.bmp", 40}, {"rocklarge.bmp", 60}}) {
        const Surface rock = Load(name, size, size);
        for (int y = 10; y < size; y += 20)
            for (int x = 10; x < size; x += 20)
                EXPECT_NE(Px(rock, x, y), 0u)
                    << name << " leaves cell " << x << "," << y << " empty";
    }
    // The lit bomb is copied into the field for the row search: its four cells must count.
    const Surface bomb = Load("megabomb0.bmp", 40, 40);
    for (auto [x, y] : {std::pair{10, 10}, {30, 10}, {10, 30}, {30, 30}})
        EXPECT_NE(Px(bomb, x, y), 0u);
}

// --- Classic backgrounds ---------------------------------------------------------------------

struct Rgb8 {
    double r, g, b;
};

Rgb8 Expand565(std::uint32_t p) {
    const int r5 = (p >> 11) & 31, g6 = (p >> 5) & 63, b5 = p & 31;
    return {(r5 << 3 | r5 >> 2) * 1.0, (g6 << 2 | g6 >> 4) * 1.0, (b5 << 3 | b5 >> 2) * 1.0};
}

double Brightness(Rgb8 c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

// Hue in degrees, or -1 for a colour too grey to have one that the eye would match.
double Hue(Rgb8 c) {
    const double hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    if (hi - lo < 12) return -1;
    double h = hi == c.r   ? (c.g - c.b) / (hi - lo)
               : hi == c.g ? 2 + (c.b - c.r) / (hi - lo)
                           : 4 + (c.r - c.g) / (hi - lo);
    h *= 60;
    return h < 0 ? h + 360 : h;
}

double HueDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// Seen through the field at the default transparency, a Classic background must stay a dark,
// quiet ground that no settled block can be mistaken for, and never take the hue of a piece.
TEST_F(Pictures, ClassicBackgroundsAreDarkAndQuietBehindTheField) {
    const Surface sheet = Load("classicpieces.bmp", 640, 320);
    std::vector<double> pieceHues;
    for (int kind = 0; kind < 7; ++kind) {
        const Surface pic = PiecePicture(sheet, kind, 0);
        for (int y = 10; y < 80; y += 20)
            for (int x = 10; x < 80; x += 20)
                if (Px(pic, x, y) != 0) {
                    pieceHues.push_back(Hue(Expand565(Px(pic, x, y))));
                    y = x = 80;
                }
    }
    ASSERT_EQ(pieceHues.size(), 7u);
    for (int n = 0; n <= 20; ++n) {
        const Surface picture = Load("backgrounds/classic/" + std::to_string(n) + ".bmp", 400, 300);
        Surface bg = Cut(picture, 0, 0, 400, 300);
        FadeRect(bg, 90, 71, 130, 212, 0.5);
        double sum = 0, squares = 0, count = 0;
        double hueX = 0, hueY = 0; // the mean hue, weighted by how colourful each pixel is
        for (int y = 71; y <= 283; ++y)
            for (int x = 90; x <= 220; ++x) {
                const Rgb8 c = Expand565(Px(bg, x, y));
                const double v = Brightness(c);
                sum += v;
                squares += v * v;
                ++count;
                // The hue as the picture has it (darkened, the 16-bit colours lose it).
                const Rgb8 full = Expand565(Px(picture, x, y));
                if (const double h = Hue(full); h >= 0) {
                    const double chroma =
                        std::max({full.r, full.g, full.b}) - std::min({full.r, full.g, full.b});
                    hueX += chroma * std::cos(h * M_PI / 180);
                    hueY += chroma * std::sin(h * M_PI / 180);
                }
            }
        const double mean = sum / count, sd = std::sqrt(squares / count - mean * mean);
        EXPECT_LT(mean, 25) << "level " << n;
        EXPECT_LT(sd, 8) << "level " << n;
        double hue = std::atan2(hueY, hueX) * 180 / M_PI;
        if (hue < 0) hue += 360;
        for (double pieceHue : pieceHues)
            EXPECT_GE(HueDistance(hue, pieceHue), 18)
                << "level " << n << " has the hue of a piece (" << pieceHue << ")";
        std::printf("classic %2d: mean %5.1f sd %4.1f hue %3.0f\n", n, mean, sd, hue);
    }
}

// --- Wickburn ---------------------------------------------------------------------------------

struct FireColours {
    std::uint32_t fuseA, fuseB, edge, centre;
};

// The colours the game samples at the start of a detonation, with the charge frame given.
FireColours Sampled(const Surface& fuseSheet, int chargeFrame) {
    const Surface kind0 = PiecePicture(fuseSheet, 0, 0);
    const Surface tile = Cut(fuseSheet, 208 + 20 * chargeFrame, 500, 20, 20);
    return {Px(kind0, 0, 29), Px(kind0, 0, 30), Px(tile, 0, 0), Px(tile, 10, 10)};
}

bool Burnable(std::uint32_t p, const FireColours& c) {
    return p == c.fuseA || p == c.fuseB || p == c.edge || p == c.centre;
}

// The fire of a detonation, step by step as the game burns it: every front moves onto its
// burnable neighbours (left, right, up, down; a horizontal and a vertical match move it
// diagonally), paints its new pixel burnt and starts a front on every other burnable neighbour.
void Burn(Surface& field, std::vector<std::pair<int, int>> fronts, const FireColours& c) {
    auto burnable = [&](int x, int y) { return Burnable(ReadPixel(field, x, y), c); };
    const std::array<std::pair<int, int>, 4> around = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    for (int pass = 0; !fronts.empty() && pass < 100000; ++pass) {
        for (std::size_t i = 0; i < fronts.size();) {
            const auto [x, y] = fronts[i];
            int nx = x, ny = y;
            bool moved = false;
            for (auto [dx, dy] : around)
                if (burnable(x + dx, y + dy)) {
                    if (dx) nx = x + dx;
                    if (dy) ny = y + dy;
                    moved = true;
                }
            if (!moved) {
                fronts[i] = fronts.back();
                fronts.pop_back();
                ++i; // the front copied here is visited in the next pass
                continue;
            }
            PlotPixel(field, nx, ny);
            fronts[i] = {nx, ny};
            for (auto [dx, dy] : around)
                if (burnable(x + dx, y + dy)) {
                    fronts.push_back({x + dx, y + dy});
                    PlotPixel(field, x + dx, y + dy);
                }
            ++i;
        }
    }
}

Surface EmptyField() {
    Surface field;
    CreateBlankSurface(field, 260, 420, 0);
    AttachClip(field, {0, 0, 260, 420});
    return field;
}

void Stamp(Surface& field, const Surface& picture, int x, int y) {
    BltKeyed(field, x, y, picture.width, picture.height, picture, 0, 0, picture.width,
             picture.height);
}

// Fuse pieces: every picture of kinds 0..11 in the three fuse patterns.
struct FusePiece {
    int kind, rotation, pattern;
    Surface picture;
};

std::vector<FusePiece> FusePieces() {
    std::vector<FusePiece> pieces;
    for (int pattern = 0; pattern < 3; ++pattern) {
        const Surface sheet =
            Load("piecefuse" + std::to_string(pattern + 1) + ".bmp", 640, pattern == 0 ? 560 : 480);
        for (int kind = 0; kind < 12; ++kind)
            for (int rot = 0; rot < 4; ++rot)
                pieces.push_back({kind, rot, pattern, PiecePicture(sheet, kind, rot)});
    }
    return pieces;
}

bool IsFuse(std::uint32_t p, const FireColours& c) {
    return p == c.fuseA || p == c.fuseB;
}

// Where a fuse leaves its piece: a cell and the side (0 left, 1 up, 2 right, 3 down) whose edge
// pixels at rows or columns 9 and 10 are fuse, with no cell of the piece beyond that side.
struct Exit {
    int cx, cy, side;
};
constexpr int kDx[4] = {-1, 0, 1, 0}, kDy[4] = {0, -1, 0, 1};

std::vector<Exit> Exits(const Surface& pic, const FireColours& c) {
    std::vector<Exit> exits;
    const CellSet cells = Cells(pic);
    for (auto [cx, cy] : cells)
        for (int side = 0; side < 4; ++side) {
            const int nx = cx + kDx[side], ny = cy + kDy[side];
            if (std::find(cells.begin(), cells.end(), std::pair{nx, ny}) != cells.end()) continue;
            const int ex = side == 0 ? 0 : side == 2 ? 19 : 9;
            const int ey = side == 1 ? 0 : side == 3 ? 19 : 9;
            const int fx = 20 * cx + ex, fy = 20 * cy + ey;
            const bool horizontal = side == 0 || side == 2;
            if (IsFuse(Px(pic, fx, fy), c) &&
                IsFuse(Px(pic, fx + (horizontal ? 0 : 1), fy + (horizontal ? 1 : 0)), c))
                exits.push_back({cx, cy, side});
        }
    return exits;
}

TEST_F(Pictures, FireColoursAreDistinctAndTheChargesBurnToTheirMiddle) {
    const Surface sheet = Load("piecefuse1.bmp", 640, 560);
    std::set<std::uint32_t> colours = {kBurntPixel};
    const FireColours first = Sampled(sheet, 0);
    EXPECT_TRUE(colours.insert(first.fuseA).second);
    EXPECT_TRUE(colours.insert(first.fuseB).second);
    EXPECT_NE(first.fuseA, 0u);
    EXPECT_NE(first.fuseB, 0u);
    for (int frame = 0; frame < 8; ++frame) {
        const FireColours c = Sampled(sheet, frame);
        EXPECT_TRUE(colours.insert(c.edge).second) << "frame " << frame;
        EXPECT_TRUE(colours.insert(c.centre).second) << "frame " << frame;
    }
    // Every charge the game draws: the eight tiles laid on the field's charges, the charge
    // piece, the charge in the plus of pattern 1 in its four rotations, and the falling charge's
    // thirteen frames. Each has no black pixel and its edge colour at (0, 0) and (9, 9); fire
    // entering at the middle of any side runs through its own two colours to (9, 9).
    std::vector<std::pair<std::string, Surface>> charges;
    for (int frame = 0; frame < 8; ++frame)
        charges.push_back(
            {"tile " + std::to_string(frame), Cut(sheet, 208 + 20 * frame, 500, 20, 20)});
    charges.push_back({"charge piece", Cut(PiecePicture(sheet, 12, 0), 40, 20, 20, 20)});
    const Surface sheet2 = Load("piecefuse2.bmp", 640, 480);
    for (int rot = 0; rot < 4; ++rot)
        charges.push_back({"plus rotation " + std::to_string(rot),
                           Cut(PiecePicture(sheet2, 9, rot), 40, 20, 20, 20)});
    const Surface bombs = Load("bombs.bmp", 260, 20);
    for (int frame = 0; frame < 13; ++frame)
        charges.push_back(
            {"falling charge " + std::to_string(frame), Cut(bombs, 20 * frame, 0, 20, 20)});
    for (const auto& [name, tile] : charges) {
        const FireColours c{first.fuseA, first.fuseB, Px(tile, 0, 0), Px(tile, 10, 10)};
        EXPECT_EQ(BlackCount(tile, 0, 0, 20, 20), 0) << name;
        EXPECT_EQ(Px(tile, 9, 9), c.edge) << name;
        EXPECT_NE(c.edge, c.centre) << name;
        EXPECT_TRUE(colours.count(c.edge) && colours.count(c.centre))
            << name << " uses colours of its own";
        for (auto [x, y] :
             {std::pair{0, 9}, {0, 10}, {19, 9}, {19, 10}, {9, 0}, {10, 0}, {9, 19}, {10, 19}}) {
            Surface field = EmptyField();
            Stamp(field, tile, 120, 200);
            ASSERT_TRUE(Burnable(Px(field, 120 + x, 200 + y), c))
                << name << " at " << x << "," << y;
            PlotPixel(field, 120 + x, 200 + y);
            Burn(field, {{120 + x, 200 + y}}, c);
            EXPECT_EQ(Px(field, 129, 209), kBurntPixel) << name << " entered at " << x << "," << y;
        }
    }
}

// Colours the fire reads and the burnt colour appear only in fuses and charges; everything else
// the game draws into the field is solid matter.
TEST_F(Pictures, FireColoursOnlyInFusesAndCharges) {
    const Surface sheet = Load("piecefuse1.bmp", 640, 560);
    const FireColours fuse = Sampled(sheet, 0);
    std::set<std::uint32_t> charge;
    for (int f = 0; f < 8; ++f) {
        charge.insert(Sampled(sheet, f).edge);
        charge.insert(Sampled(sheet, f).centre);
    }
    auto reserved = [&](std::uint32_t p) {
        return p == kBurntPixel || IsFuse(p, fuse) || charge.count(p);
    };
    struct Solid {
        const char* name;
        int w, h;
    };
    for (const Solid& s : std::initializer_list<Solid>{{"classicpieces.bmp", 640, 320},
                                                       {"bonuspieces.bmp", 640, 560},
                                                       {"classicfill.bmp", 100, 20},
                                                       {"bonusfill.bmp", 100, 20},
                                                       {"fusefill.bmp", 100, 20},
                                                       {"rocksmall.bmp", 20, 20},
                                                       {"rockmedium.bmp", 40, 40},
                                                       {"rocklarge.bmp", 60, 60},
                                                       {"cracked.bmp", 20, 20},
                                                       {"pause.bmp", 260, 420},
                                                       {"gameover.bmp", 260, 420},
                                                       {"megabomb0.bmp", 40, 40}}) {
        const Surface pic = Load(s.name, s.w, s.h);
        int found = 0;
        for (std::uint16_t p : pic.pixels) found += reserved(p);
        EXPECT_EQ(found, 0) << s.name;
    }
    const Surface bombs = Load("bombs.bmp", 260, 20);
    for (std::uint16_t p : bombs.pixels) EXPECT_FALSE(p == kBurntPixel || IsFuse(p, fuse));
    // In the Wickburn sheets: fuse colours only on the centre lines of cells, charge colours only
    // in charge cells, the burnt colour nowhere.
    for (const FusePiece& piece : FusePieces()) {
        const bool carriesCharge = piece.kind == 9 && piece.pattern == 1;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const std::uint32_t p = Px(piece.picture, x, y);
                const std::string where = "kind " + std::to_string(piece.kind) + " rotation " +
                                          std::to_string(piece.rotation) + " pattern " +
                                          std::to_string(piece.pattern) + " at " +
                                          std::to_string(x) + "," + std::to_string(y);
                ASSERT_NE(p, kBurntPixel) << where;
                if (IsFuse(p, fuse)) {
                    ASSERT_TRUE(x % 20 == 9 || x % 20 == 10 || y % 20 == 9 || y % 20 == 10)
                        << where;
                }
                if (charge.count(p)) {
                    ASSERT_TRUE(carriesCharge && x >= 40 && x < 60 && y >= 20 && y < 40) << where;
                }
            }
    }
}

// Fuses are two pixels wide on the centre lines of the cells they cross, join up across the cells
// of their piece, and every cell they cross has fuse at (9, 9) and (10, 10).
TEST_F(Pictures, FusesRunOnTheCentreLinesAndJoinAcrossCells) {
    const FireColours fuse = Sampled(Load("piecefuse1.bmp", 640, 560), 0);
    for (const FusePiece& piece : FusePieces()) {
        const std::string where = "kind " + std::to_string(piece.kind) + " rotation " +
                                  std::to_string(piece.rotation) + " pattern " +
                                  std::to_string(piece.pattern);
        const CellSet cells = Cells(piece.picture);
        int fuseCells = 0;
        for (auto [cx, cy] : cells) {
            const int x0 = 20 * cx, y0 = 20 * cy;
            auto f = [&](int x, int y) { return IsFuse(Px(piece.picture, x0 + x, y0 + y), fuse); };
            bool any = false;
            for (int i = 0; i < 20; ++i) {
                // A horizontal run fills rows 9 and 10 together, a vertical run columns 9 and 10.
                if (i != 9 && i != 10) {
                    EXPECT_EQ(f(i, 9), f(i, 10)) << where << " cell " << cx << "," << cy;
                    EXPECT_EQ(f(9, i), f(10, i)) << where << " cell " << cx << "," << cy;
                }
                any = any || f(i, 9) || f(9, i);
            }
            if (!any) continue;
            ++fuseCells;
            EXPECT_TRUE(f(9, 9) && f(10, 10)) << where << " cell " << cx << "," << cy;
            // A fuse reaching an edge towards another cell of the piece goes on in that cell.
            for (int side = 0; side < 4; ++side) {
                const int nx = cx + kDx[side], ny = cy + kDy[side];
                if (std::find(cells.begin(), cells.end(), std::pair{nx, ny}) == cells.end())
                    continue;
                const bool here = side == 0   ? f(0, 9)
                                  : side == 1 ? f(9, 0)
                                  : side == 2 ? f(19, 9)
                                              : f(9, 19);
                const int px = side == 0 ? x0 - 1 : side == 2 ? x0 + 20 : x0 + 9;
                const int py = side == 1 ? y0 - 1 : side == 3 ? y0 + 20 : y0 + 9;
                const std::uint32_t there = Px(piece.picture, px, py);
                if (here) {
                    EXPECT_TRUE(IsFuse(there, fuse) || (piece.kind == 9 && piece.pattern == 1))
                        << where << " cell " << cx << "," << cy << " side " << side;
                }
            }
        }
        EXPECT_GE(fuseCells, 2) << where;
        EXPECT_GE(Exits(piece.picture, fuse).size(), 1u) << where << " has no fuse leaving it";
    }
    // The charge in the plus's middle (pattern 1) is there in every rotation.
    const Surface sheet2 = Load("piecefuse2.bmp", 640, 480);
    const Surface tile0 = Cut(Load("piecefuse1.bmp", 640, 560), 208, 500, 20, 20);
    for (int rot = 0; rot < 4; ++rot) {
        const Surface plus = PiecePicture(sheet2, 9, rot);
        EXPECT_EQ(Px(plus, 49, 29), Px(tile0, 9, 9)) << "rotation " << rot;
    }
}

// Two generated pieces placed so that a fuse end of one meets a fuse end of the other: fire set
// at the first piece burns all of its fuse and runs on through the second. And a detonator set
// against a fuse end lights it with the four fronts of a detonation.
TEST_F(Pictures, FireRunsFromPieceToPieceAndFromTheDetonator) {
    const Surface sheet1 = Load("piecefuse1.bmp", 640, 560);
    const FireColours fire = Sampled(sheet1, 0);
    const std::vector<FusePiece> pieces = FusePieces();
    std::vector<std::vector<Exit>> exits;
    for (const FusePiece& p : pieces) exits.push_back(Exits(p.picture, fire));
    int joined = 0;
    for (std::size_t a = 0; a < pieces.size(); ++a) {
        const int ax = 100, ay = 200;
        for (const Exit& e : exits[a]) {
            const std::string where = "kind " + std::to_string(pieces[a].kind) + " rotation " +
                                      std::to_string(pieces[a].rotation) + " pattern " +
                                      std::to_string(pieces[a].pattern) + " side " +
                                      std::to_string(e.side);
            // The cell beyond the exit, in field cells.
            const int tx = ax / 20 + e.cx + kDx[e.side], ty = ay / 20 + e.cy + kDy[e.side];
            // Detonator: its cell there, the four fronts at the middles of its sides.
            {
                Surface field = EmptyField();
                Stamp(field, pieces[a].picture, ax, ay);
                const int px = 20 * tx - 40, py = 20 * ty - 20;
                Burn(field,
                     {{px + 40, py + 30},
                      {px + 60, py + 30},
                      {px + 50, py + 20},
                      {px + 50, py + 40}},
                     fire);
                const int fx = ax + 20 * e.cx + 9, fy = ay + 20 * e.cy + 9;
                EXPECT_EQ(Px(field, fx, fy), kBurntPixel)
                    << where << ": the detonator does not light it";
                int unburnt = 0;
                for (std::uint16_t p : field.pixels) unburnt += IsFuse(p, fire);
                EXPECT_EQ(unburnt, 0) << where << ": part of the fuse does not burn";
            }
            // Another piece with an exit the other way, placed to meet it without overlapping.
            bool placed = false;
            for (std::size_t b = 0; b < pieces.size() && !placed; ++b) {
                for (const Exit& f : exits[b]) {
                    if (f.side != (e.side + 2) % 4) continue;
                    const int bx = 20 * (tx - f.cx), by = 20 * (ty - f.cy);
                    bool fits = true;
                    for (auto [cx, cy] : Cells(pieces[b].picture)) {
                        const int col = bx / 20 + cx, row = by / 20 + cy;
                        const auto mine = Cells(pieces[a].picture);
                        const bool overlaps =
                            std::find(mine.begin(), mine.end(),
                                      std::pair{col - ax / 20, row - ay / 20}) != mine.end();
                        fits = fits && !overlaps && col >= 0 && col < 13 && row >= 0 && row < 21;
                    }
                    if (!fits) continue;
                    Surface field = EmptyField();
                    Stamp(field, pieces[a].picture, ax, ay);
                    Stamp(field, pieces[b].picture, bx, by);
                    const auto cellsA = Cells(pieces[a].picture);
                    // Start at a fuse pixel of the first piece away from the exit if there is one.
                    std::pair<int, int> start{-1, -1};
                    for (auto [cx, cy] : cellsA) {
                        const int x = ax + 20 * cx + 9, y = ay + 20 * cy + 9;
                        if (IsFuse(Px(field, x, y), fire) &&
                            (start.first < 0 || cx != e.cx || cy != e.cy))
                            start = {x, y};
                    }
                    ASSERT_GE(start.first, 0) << where;
                    PlotPixel(field, start.first, start.second);
                    Burn(field, {start}, fire);
                    const int gx = bx + 20 * f.cx + 9, gy = by + 20 * f.cy + 9;
                    EXPECT_EQ(Px(field, gx, gy), kBurntPixel)
                        << where << " does not light kind " << pieces[b].kind << " rotation "
                        << pieces[b].rotation << " pattern " << pieces[b].pattern;
                    placed = true;
                    ++joined;
                    break;
                }
            }
            EXPECT_TRUE(placed) << where << ": no piece meets this fuse end";
        }
    }
    EXPECT_GT(joined, 200);
}

// A charge tile of every frame against a fuse end catches fire at (9, 9).
TEST_F(Pictures, AFuseEndIgnitesAChargeNextToIt) {
    const Surface sheet1 = Load("piecefuse1.bmp", 640, 560);
    const Surface longPiece = PiecePicture(sheet1, 0, 0); // fuse from the left edge to the right
    for (int frame = 0; frame < 8; ++frame) {
        const FireColours fire = Sampled(sheet1, frame);
        Surface field = EmptyField();
        Stamp(field, longPiece, 0, 200);
        Stamp(field, Cut(sheet1, 208 + 20 * frame, 500, 20, 20), 80, 220);
        PlotPixel(field, 0, 229);
        Burn(field, {{0, 229}}, fire);
        EXPECT_EQ(Px(field, 89, 229), kBurntPixel) << "frame " << frame;
    }
}

// --- Lettering, digits, panels, frames --------------------------------------------------------

TEST_F(Pictures, FortyEightDistinctGlyphsEachInsideItsCell) {
    const Surface big = Load("characterset.bmp", 2400, 50);
    const Surface small = Load("characterset.bmp", 1200, 25);
    EXPECT_EQ(kCharacterSet.size(), 47u);
    std::set<std::vector<std::uint16_t>> seen;
    for (int i = 0; i < 48; ++i) {
        const Surface g = Cut(big, 50 * i, 0, 50, 50);
        EXPECT_LT(BlackCount(g, 0, 0, 50, 50), 2500) << "glyph " << i << " is empty";
        EXPECT_LT(BlackCount(Cut(small, 25 * i, 0, 25, 25), 0, 0, 25, 25), 625)
            << "small glyph " << i << " is empty";
        EXPECT_TRUE(AllBlack(g, 0, 0, 1, 50) && AllBlack(g, 49, 0, 1, 50))
            << "glyph " << i << " spills into its neighbours";
        EXPECT_TRUE(seen.insert(g.pixels).second) << "glyph " << i << " repeats another";
    }
    const Surface frame = Load("select.bmp", 50, 50);
    EXPECT_LT(BlackCount(frame, 0, 0, 50, 50), 2500);
}

TEST_F(Pictures, DigitStrips) {
    const Surface numbers = Load("numbers.bmp", 317, 36);
    for (int d = 0; d < 10; ++d)
        EXPECT_LT(BlackCount(numbers, 29 * d, 0, 28, 36), 28 * 36) << "panel digit " << d;
    EXPECT_TRUE(AllBlack(numbers, 290, 0, 27, 36)) << "the eleventh tile is the game's blank";
    const Surface score = Load("scorenumbers.bmp", 200, 20);
    for (int d = 0; d < 10; ++d) EXPECT_LT(BlackCount(score, 20 * d, 0, 20, 20), 400) << d;
    const Surface stat = Load("statnumbers.bmp", 100, 10);
    std::set<std::vector<std::uint16_t>> seen;
    for (int d = 0; d < 10; ++d)
        EXPECT_TRUE(seen.insert(Cut(stat, 10 * d, 0, 10, 10).pixels).second);
}

// The statistics digits are copied opaque into the panel: the panel's count boxes carry the
// digits' own background, so the copies leave no seam.
TEST_F(Pictures, StatisticsPanelsTakeTheDigitsWithoutSeams) {
    const Surface stat = Load("statnumbers.bmp", 100, 10);
    const std::uint32_t background = Px(stat, 0, 0);
    for (const auto& [name, kinds] :
         {std::pair{"classicStatus.bmp", 7}, {"BonusStatus.bmp", 16}, {"fuseStatus.bmp", 14}}) {
        const Surface panel = Load(name, 70, 480);
        for (int k = 0; k < kinds; ++k)
            for (int y = 30 * k + 10; y < 30 * k + 20; ++y)
                for (int x = 30; x < 70; ++x)
                    ASSERT_EQ(Px(panel, x, y), background)
                        << name << " kind " << k << " at " << x << "," << y;
    }
}

// Drawn at (frameX, frameY) the frame's black window lies exactly over the field, its border
// hugs the field all round, and every next piece shows on the frame's own next box.
TEST_F(Pictures, FrameWindowsLieExactlyOverTheField) {
    struct Layout {
        const char* name;
        int x, y, w, h;
    };
    const Surface bonus = Load("bonuspieces.bmp", 640, 560);
    for (const Layout& l :
         {Layout{"classicframe.bmp", 160, 7, 304, 581}, Layout{"bonusframe.bmp", 158, 3, 308, 593},
          Layout{"wickburnframe.bmp", 163, 20, 299, 571}}) {
        const Surface frame = Load(l.name, l.w, l.h);
        const int wx = 181 - l.x, wy = 147 - l.y;
        EXPECT_TRUE(AllBlack(frame, wx, wy, 260, 420)) << l.name;
        EXPECT_EQ(BlackCount(frame, wx - 1, wy - 1, 262, 1), 0) << l.name << " top";
        EXPECT_EQ(BlackCount(frame, wx - 1, wy + 420, 262, 1), 0) << l.name << " bottom";
        EXPECT_EQ(BlackCount(frame, wx - 1, wy, 1, 420), 0) << l.name << " left";
        EXPECT_EQ(BlackCount(frame, wx + 260, wy, 1, 420), 0) << l.name << " right";
        for (int kind = 0; kind < 16; ++kind) {
            const int nx = (kind == 0 || kind == 2 || kind == 11 ? 296 : 291) - l.x;
            int ny = 45;
            if (kind == 0) ny -= 5;
            if (kind == 2) ny -= 10;
            if (kind >= 8 && kind <= 10) ny -= 5;
            if (kind > 11) ny -= 5;
            for (auto [cx, cy] : Cells(PiecePicture(bonus, kind, 0)))
                EXPECT_EQ(BlackCount(frame, nx + 10 * cx, ny + 10 * cy, 10, 10), 0)
                    << l.name << " kind " << kind << " shows off the next box";
        }
    }
}

// --- Data files --------------------------------------------------------------------------------

std::vector<std::string> CrLfLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()) << path << " does not end with CR LF";
    return lines;
}

class DataFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brixella-datafiles-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    int Generate() {
        return std::system(
            (std::string("'") + BRIXELLA_ASSETGEN + "' --data '" + dir.string() + "'").c_str());
    }
    fs::path dir;
};

TEST_F(DataFiles, FirstSettingsAreTheStartUpDefaults) {
    ASSERT_EQ(Generate(), 0);
    EXPECT_EQ(CrLfLines(dir / "TSys" / "maindata.inf"),
              (std::vector<std::string>{"1", "0", "0", "0", "0", "5", "1", "1", "1", "0"}));
}

TEST_F(DataFiles, FirstHighScoresAreFiveSortedEntriesPerTable) {
    ASSERT_EQ(Generate(), 0);
    const std::vector<std::string> lines = CrLfLines(dir / "TSys" / "hs.inf");
    ASSERT_EQ(lines.size(), 140u);
    for (int table = 0; table < 7; ++table) {
        long previous = -1;
        for (int rank = 0; rank < 5; ++rank) {
            const int at = 20 * table + 4 * rank;
            const std::string& name = lines[at];
            ASSERT_GE(name.size(), 3u);
            EXPECT_EQ(name.front(), '"');
            EXPECT_EQ(name.back(), '"');
            const std::string inner = name.substr(1, name.size() - 2);
            EXPECT_LE(inner.size(), 8u) << name;
            for (char ch : inner) {
                EXPECT_FALSE(std::islower(static_cast<unsigned char>(ch))) << name;
                EXPECT_NE(kCharacterSet.find(static_cast<char>(std::tolower(ch))),
                          std::string::npos)
                    << name;
            }
            for (int field = 1; field < 4; ++field)
                EXPECT_EQ(lines[at + field].find_first_not_of("0123456789"), std::string::npos)
                    << lines[at + field];
            const long score = std::stol(lines[at + 1]);
            EXPECT_GT(score, 0);
            if (previous >= 0) {
                EXPECT_LE(score, previous) << "table " << table << " rank " << rank;
            }
            previous = score;
        }
    }
}

TEST_F(DataFiles, APlayersFilesAreNeverOverwritten) {
    fs::create_directories(dir / "TSys");
    { std::ofstream(dir / "TSys" / "maindata.inf", std::ios::binary) << "2\r\n"; }
    { std::ofstream(dir / "TSys" / "hs.inf", std::ios::binary) << "mine\r\n"; }
    ASSERT_EQ(Generate(), 0);
    EXPECT_EQ(CrLfLines(dir / "TSys" / "maindata.inf"), std::vector<std::string>{"2"});
    EXPECT_EQ(CrLfLines(dir / "TSys" / "hs.inf"), std::vector<std::string>{"mine"});
    EXPECT_FALSE(fs::exists(dir / "TSys" / "maindata.inf.new"));
}

// A write that fails part way (here a file size limit of 512 bytes, below the high-score file's
// size) must fail the run and leave no torn file: an existing file is never written again, so the
// game would refuse it at every start.
TEST_F(DataFiles, AWriteThatFailsLeavesNoTornFile) {
    const std::string limited = std::string("trap '' XFSZ; ulimit -f 1; exec '") +
                                BRIXELLA_ASSETGEN + "' --data '" + dir.string() + "' 2>/dev/null";
    EXPECT_NE(std::system(limited.c_str()), 0);
    EXPECT_FALSE(fs::exists(dir / "TSys" / "hs.inf"));
    EXPECT_FALSE(fs::exists(dir / "TSys" / "hs.inf.new"));
    ASSERT_EQ(Generate(), 0);
    EXPECT_EQ(CrLfLines(dir / "TSys" / "hs.inf").size(), 140u);
}

} // namespace
