// The built-in tables of the game: glyph characters, sound stems, music titles, credits, fall
// delays. Dependency-free so that the build-time generators make exactly the files the game
// loads.
#pragma once

#include <array>
#include <string>

// Glyph i of the character pictures shows character i of this string.
inline constexpr const char* characterSetText = "abcdefghijklmnopqrstuvwxyz0123456789&!?/+-:\"'. ";

// Sound slot n plays "\sounds\" + stem + ".wav"; "" leaves the slot empty. Slots 0..99 are
// effects, 100..200 voice comments; 90 slots have a file.
extern const std::array<const char*, 201> soundStems;

// Track titles; each title is also the stem of its MIDI file. 1..30 are the selectable tracks in
// alphabetical order, 34..40 the tracks played by role, the rest stay empty.
extern const std::array<const char*, 51> musicTitleTexts;

inline constexpr int kRocketTrack = 34;
inline constexpr int kTypeBWinTrack = 35;
inline constexpr int kWinGameOverTrack = 36;
inline constexpr int kHighScoreTrack = 37;
inline constexpr int kIntroTrack = 38;
inline constexpr int kGameOverTrack = 39;
inline constexpr int kMenuTrack = 40;

// The credits roll of the final screen: 152 lines, entries indented by 35 spaces.
extern const std::array<const char*, 152> creditsTextLines;

// The maker's notice on the splash and the loading screen.
inline constexpr const char* makerNotice = "Brixella (c) 2026 The Brixella Team";

// Milliseconds between one-row fall steps for levels 0..20.
inline constexpr std::array<int, 21> fallDelayValues = {1500, 1300, 1075, 875, 700, 550, 425,
                                                        325,  250,  200,  160, 140, 120, 100,
                                                        85,   70,   55,   45,  35,  20,  5};

// The tables as the game reads them, filled from the texts above by Form_Load.
extern std::string characterSet;                // glyph i shows character i
extern std::array<std::string, 51> musicTitles; // also the MIDI file stems
extern std::array<std::string, 152> creditsText;
