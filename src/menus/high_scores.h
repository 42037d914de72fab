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

// Name entry state: the name as typed (lower case), and the glyph under the pointer or chosen by
// a key this frame (-1 none). Set up afresh by every NewHighScore.
extern std::string entryName;
extern int selectedGlyph;

// True when the score shown at the end of the game beats rank 4 of the current table.
bool ScoreQualifies();
// Inserts the entry below every better score (a tie goes above) and drops rank 4; gives the
// rank it took.
int InsertHighScore(const HighScoreEntry& entry);

// The name entry after a qualifying game: the screen flies in over the last frame, the player
// spells a name, and the entry is inserted and saved. Leaves the entry picture in
// backgroundSurface.
void NewHighScore();
// One frame of the entry screen into the back buffer: the keyboard (the glyph under the pointer
// framed and full size), the name, the pointer; sets selectedGlyph.
void DrawHigh();
// Reads mouse, joystick and keyboard once for the end screens: pointer, both buttons, the glyph
// of a held key; clears each latch when its button is released.
void ControlCheckHigh();
// The glyph of the keys held in keyState by the entry's key table (-1 none); sets back when
// Backspace is held.
int KeyTableGlyph(bool& back);
