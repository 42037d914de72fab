// The application icons: four of the game's blocks in a square, with the gold B of the game's
// lettering over them from 48 pixels up. Every size is drawn at its own size, so the bevels and
// the letter stay sharp; none is a shrunk copy of another.
#include "assets.h"
#include "text.h"

#include <filesystem>

namespace {

Canvas Icon(int size) {
    Canvas c = MakeCanvas(size, size);
    // A margin of one sixteenth from 32 pixels up; the smallest sizes use every pixel.
    const int margin = size >= 32 ? size / 16 : 0;
    const int cell = (size - 2 * margin) / 2;
    const int x0 = (size - 2 * cell) / 2;
    static const std::array<int, 4> kinds = {0, 2, 4, 1}; // cyan, yellow, red, purple
    for (int i = 0; i < 4; ++i)
        DrawBlock(c, x0 + (i % 2) * cell, x0 + (i / 2) * cell, cell, KindColour(kinds[i]),
                  BlockStyle::Glossy, static_cast<std::uint64_t>(size * 4 + i));
    if (size >= 48) {
        Painter p(c);
        Lettering l =
            Sized(GoldLettering(size), p.cr, "B", size * 0.56, size / 30.0, 0, size / 40.0);
        l.shadowAlpha = 0.8;
        DrawLettering(p.cr, "B", size / 2.0, size / 2.0, l);
    }
    return c;
}

} // namespace

void WriteIcons(const std::string& dir) {
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string n = std::to_string(size);
        const std::string path = dir + "/hicolor/" + n + "x" + n + "/apps/brixella.png";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WritePngWithAlpha(path, Icon(size));
    }
}

void MakeWindowIcon(PictureSet& set) {
    Emit(set, "icon.bmp", Icon(64));
}
