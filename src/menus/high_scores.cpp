// The high-score tables and their file.
#include "menus/high_scores.h"

#include "field/game_state.h"
#include "menus/data_file.h"
#include "platform/fatal.h"
#include "shell/constants.h"

#include <limits>
#include <vector>

// Holds the rankings and moves them to and from a text file in which each entry takes four lines:
// name, score, lines, level. Reading and writing walk the same slot list, so a change to its order
// or to the four lines must be made in both directions and leaves existing files misread. The
// current game's mode and type pick the table to use.
std::array<std::array<HighScoreTable, 3>, 3> highScores;

namespace {

const char* const kHighScorePath = "\\TSys\\hs.inf";

// The order of the tables in the file: Classic A, B, C, Bonus A, B, C, then Wickburn.
struct TableSlot {
    int mode, type;
};
constexpr std::array<TableSlot, 7> kFileOrder = {
    {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}};

} // namespace

HighScoreTable& CurrentHighScoreTable() {
    // Wickburn ignores the chosen type, because the menu leaves the last Classic or Bonus choice
    // in game.gameType.
    const int type = game.gameMode == kWickburnMode ? kTypeA : game.gameType;
    return At(At(highScores, game.gameMode, "high-score mode"), type, "high-score type");
}

std::string QuoteName(const std::string& name) {
    std::string line = "\"";
    for (char c : name) {
        line += c;
        if (c == '"') line += '"';
    }
    return line + "\"";
}

bool UnquoteName(const std::string& line, std::string& name) {
    std::size_t first = line.find_first_not_of(" \t");
    std::size_t last = line.find_last_not_of(" \t");
    if (first == std::string::npos || last == first || line[first] != '"' || line[last] != '"')
        return false;
    name.clear();
    for (std::size_t i = first + 1; i < last; ++i) {
        if (line[i] == '"') {
            // A quote inside must be followed by its twin before the closing one: A""B between
            // quotes gives A"B, while A"B fails with name already holding A.
            if (i + 1 >= last || line[i + 1] != '"') return false;
            ++i;
        }
        name += line[i];
    }
    return true;
}

void ReadHighScores() {
    const DataFile file = ReadDataFile(kHighScorePath);
    // Parsing goes into a copy that replaces the tables at the end; line counts from 1, while
    // file.lines is indexed from 0.
    auto tables = highScores;
    std::size_t line = 1;
    for (const TableSlot& slot : kFileOrder) {
        for (HighScoreEntry& entry : tables[slot.mode][slot.type]) {
            if (line > file.lines.size())
                DataFileError(file, line,
                              "missing line (name); the file has only " +
                                  std::to_string(file.lines.size()) + " lines");
            std::string name;
            if (!UnquoteName(file.lines[line - 1], name))
                DataFileError(file, line, "a name must stand between double quotes");
            // The length is measured after unquoting, so a doubled quote counts once.
            if (name.size() > kMaxNameLength)
                DataFileError(file, line,
                              "the name " + Quoted(name) + " is longer than 8 characters");
            entry.name = name;
            entry.score =
                DataNumber(file, line + 1, "score", 0, std::numeric_limits<std::int64_t>::max());
            entry.lines = static_cast<int>(
                DataNumber(file, line + 2, "lines", 0, std::numeric_limits<int>::max()));
            entry.level = static_cast<int>(DataNumber(file, line + 3, "level", 0, 20));
            line += 4;
        }
    }
    highScores = tables;
}

void WriteHighScores() {
    std::vector<std::string> lines;
    for (const TableSlot& slot : kFileOrder)
        for (const HighScoreEntry& entry : highScores[slot.mode][slot.type]) {
            lines.push_back(QuoteName(entry.name));
            lines.push_back(std::to_string(entry.score));
            lines.push_back(std::to_string(entry.lines));
            lines.push_back(std::to_string(entry.level));
        }
    WriteDataFile(kHighScorePath, lines);
}
