// The first content of the settings file and the high-score file. Written only when missing, so
// that a rebuild never wipes a player's settings or scores; replaced atomically through a
// temporary file.
#include "platform/file_replace.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void WriteIfMissing(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    if (std::filesystem::exists(path)) return;
    std::filesystem::create_directories(path.parent_path());
    std::string contents, error;
    for (const std::string& line : lines) contents += line + "\r\n";
    if (!ReplaceFile(path.string(), contents, error)) throw std::runtime_error(error);
}

struct Entry {
    const char* name;
    long score;
    int lines;
    int level;
};

// Five modest entries for each of Classic A/B/C, Bonus A/B/C and Wickburn, best first. Type B
// lists the lines still to clear when the game ended.
const std::array<std::array<Entry, 5>, 7> kTables = {{
    {{{"ROXANNE", 18450, 62, 6},
      {"TETSUO", 12200, 44, 4},
      {"MAGPIE", 8350, 31, 3},
      {"BLOCKHED", 4120, 17, 1},
      {"ZED", 1500, 6, 0}}},
    {{{"QUILL", 9800, 0, 3},
      {"NOVA", 7450, 0, 2},
      {"JUNO", 5100, 6, 1},
      {"PIP", 3300, 13, 0},
      {"OTTO", 1250, 21, 0}}},
    {{{"DYNAMO", 21500, 48, 3},
      {"SPARKY", 14300, 33, 2},
      {"BRIX", 9900, 21, 1},
      {"LUCKY", 5200, 12, 1},
      {"FUZZ", 2400, 5, 0}}},
    {{{"AURORA", 24800, 71, 7},
      {"KESTREL", 16650, 52, 5},
      {"MOJO", 10100, 35, 3},
      {"VELVET", 5900, 20, 2},
      {"GIZMO", 2050, 8, 0}}},
    {{{"FLINT", 11300, 0, 3},
      {"HAZEL", 8700, 0, 2},
      {"ARGO", 6400, 4, 1},
      {"TUCK", 3900, 11, 0},
      {"MILO", 1600, 19, 0}}},
    {{{"BOOMER", 26400, 52, 4},
      {"CINDER", 17900, 37, 3},
      {"RUBY", 11200, 24, 2},
      {"DUSTY", 6300, 14, 1},
      {"WREN", 2750, 6, 0}}},
    {{{"EMBER", 15600, 140, 2},
      {"FUSEBOX", 10400, 96, 1},
      {"KINDLE", 6900, 64, 1},
      {"ASH", 3800, 35, 0},
      {"SOOT", 1450, 14, 0}}},
}};

} // namespace

void WriteDataFiles(const std::string& programDir) {
    const std::filesystem::path tsys = std::filesystem::path(programDir) / "TSys";
    // Bonus, type A, level 0, height 0, easy, transparency 5, music, effects and voice on, track 0.
    WriteIfMissing(tsys / "maindata.inf", {"1", "0", "0", "0", "0", "5", "1", "1", "1", "0"});
    std::vector<std::string> lines;
    for (const auto& table : kTables)
        for (const Entry& e : table) {
            lines.push_back(std::string("\"") + e.name + "\"");
            lines.push_back(std::to_string(e.score));
            lines.push_back(std::to_string(e.lines));
            lines.push_back(std::to_string(e.level));
        }
    WriteIfMissing(tsys / "hs.inf", lines);
}
