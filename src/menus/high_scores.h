// The top-five tables per mode and type, their file "\TSys\hs.inf", and the name entry with its
// on-screen keyboard.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct HighScoreEntry {
    std::string name; // up to 8 characters, upper case once entered
    std::int64_t score = 0;
    int lines = 0; // the panel's lines figure when the game ended
    int level = 0;
};
using HighScoreTable = std::array<HighScoreEntry, 5>; // rank 0 best

// [mode][type]: Classic and Bonus with types A, B, C; Wickburn uses type 0 only. Loaded at every
// menu entry, changed and saved by the name entry; lives until shutdown.
extern std::array<std::array<HighScoreTable, 3>, 3> highScores;

inline constexpr int kMaxNameLength = 8;

// The table of the current game: (gameMode, gameType), in Wickburn (2, 0).
HighScoreTable& CurrentHighScoreTable();

// The 140-line file: names quoted (a double quote inside is doubled), numbers in decimal, each
// line ended by CR LF. A missing or malformed file is fatal.
void ReadHighScores();
void WriteHighScores();
// The line text of a name in the file, and back; Unquote gives false for a malformed line.
std::string QuoteName(const std::string& name);
bool UnquoteName(const std::string& line, std::string& name);
