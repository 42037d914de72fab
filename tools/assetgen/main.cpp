// brixella-assetgen: writes every picture the game loads, and the first content of the two data
// files, into the program folder. Deterministic: the same pictures on every run.
//
//   brixella-assetgen --out DIR            pictures into DIR/graphics, data files into DIR/TSys
//   brixella-assetgen --data DIR           only the data files (those missing) into DIR/TSys
//   brixella-assetgen --contact-sheet F    one PNG of every picture at 1:1 with its name
//   brixella-assetgen --preview DIR        PNGs of the pictures put together as the game shows them
//   brixella-assetgen --zoom NAME N F      one picture (name under graphics/) enlarged N times
//   brixella-assetgen --icons DIR          the application icons under DIR/hicolor/
#include "asset_list.h"
#include "assets.h"
#include "review.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

void WriteDataFiles(const std::string& programDir);

void Emit(PictureSet& set, const std::string& name, Canvas canvas) {
    static const std::map<std::string, PictureFile> listed = [] {
        std::map<std::string, PictureFile> m;
        for (const PictureFile& f : PictureFiles()) m[f.path] = f;
        return m;
    }();
    const auto it = listed.find("graphics/" + name);
    if (it == listed.end()) throw std::logic_error("picture not in the list: " + name);
    if (canvas.width != it->second.width || canvas.height != it->second.height)
        throw std::logic_error("picture of the wrong size: " + name);
    // Whatever a picture's maker did, nothing meant to be seen may come out as black.
    FinishSprite(canvas);
    if (!set.pictures.emplace(name, std::move(canvas)).second)
        throw std::logic_error("picture made twice: " + name);
}

const Canvas& Find(const PictureSet& set, const std::string& name) {
    const auto it = set.pictures.find(name);
    if (it == set.pictures.end()) throw std::logic_error("picture not made yet: " + name);
    return it->second;
}

static void MakeAll(PictureSet& set) {
    MakeSpecialPieces(set);
    MakeBlockPictures(set);
    MakeLettering(set);
    MakeControls(set);
    MakeEffects(set);
    MakeBackgrounds(set);
    MakeFrames(set);
    MakeScreens(set);
    MakeWindowIcon(set);
    for (const PictureFile& f : PictureFiles())
        if (!set.pictures.count(f.path.substr(9)))
            throw std::logic_error("picture not made: " + f.path);
}

int main(int argc, char** argv) {
    std::string outDir, dataDir, sheetPath, previewDir, zoomName, zoomPath, iconDir;
    int zoom = 1;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--out") && hasValue)
            outDir = argv[++i];
        else if (!std::strcmp(argv[i], "--data") && hasValue)
            dataDir = argv[++i];
        else if (!std::strcmp(argv[i], "--contact-sheet") && hasValue)
            sheetPath = argv[++i];
        else if (!std::strcmp(argv[i], "--icons") && hasValue)
            iconDir = argv[++i];
        else if (!std::strcmp(argv[i], "--preview") && hasValue)
            previewDir = argv[++i];
        else if (!std::strcmp(argv[i], "--zoom") && i + 3 < argc) {
            zoomName = argv[++i];
            // 1..64 keeps the enlarged size an int.
            zoom = static_cast<int>(std::clamp(std::strtol(argv[++i], nullptr, 10), 1L, 64L));
            zoomPath = argv[++i];
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--out PROGRAM_DIR] [--data PROGRAM_DIR] [--contact-sheet FILE.png] "
                "[--preview DIR] [--zoom NAME N FILE.png] [--icons DIR]\n",
                argv[0]);
            return 2;
        }
    }
    const bool pictures =
        !outDir.empty() || !sheetPath.empty() || !previewDir.empty() || !zoomName.empty();
    // The icons and the data files alone need no pictures made.
    if (!iconDir.empty() || !dataDir.empty()) {
        try {
            if (!iconDir.empty()) WriteIcons(iconDir);
            if (!dataDir.empty()) WriteDataFiles(dataDir);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "brixella-assetgen: %s\n", e.what());
            return 1;
        }
        if (!pictures) return 0;
    }
    if (!pictures) {
        std::fprintf(stderr, "%s: nothing to do (try --out DIR)\n", argv[0]);
        return 2;
    }
    try {
        PictureSet set;
        MakeAll(set);
        if (!outDir.empty()) {
            for (const auto& [name, canvas] : set.pictures)
                WriteBmp(outDir + "/graphics/" + name, canvas);
            WriteDataFiles(outDir);
        }
        if (!sheetPath.empty()) WriteContactSheet(set, sheetPath);
        if (!previewDir.empty()) WritePreviews(set, previewDir);
        if (!zoomName.empty()) {
            // NAME or NAME@x,y,w,h for a part of the picture.
            const std::size_t at = zoomName.find('@');
            const Canvas& whole = Find(set, zoomName.substr(0, at));
            Canvas part = whole;
            int x = 0, y = 0, w = whole.width, h = whole.height;
            if (at != std::string::npos &&
                std::sscanf(zoomName.c_str() + at + 1, "%d,%d,%d,%d", &x, &y, &w, &h) == 4) {
                // At most the picture's size and overlapping it, so that no size or position
                // worked out from it can overflow.
                if (w < 1 || h < 1 || w > whole.width || h > whole.height || x <= -w ||
                    x >= whole.width || y <= -h || y >= whole.height)
                    throw std::runtime_error("--zoom: the part must lie on the picture");
                part = MakeCanvas(w, h);
                CopyRect(part, 0, 0, whole, x, y, w, h);
            }
            WritePng(zoomPath, ScaleNearest(part, part.width * zoom, part.height * zoom));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brixella-assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
