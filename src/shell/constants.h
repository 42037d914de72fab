// The numbers that cross files: game modes and types, piece kinds and sound slots. Depends on
// nothing, so that the tools can share it.
#pragma once

// gameMode.
inline constexpr int kClassicMode = 0;
inline constexpr int kBonusMode = 1;
inline constexpr int kWickburnMode = 2; // type A only
inline constexpr int kModeCount = 3;

// gameType (Classic and Bonus).
inline constexpr int kTypeA = 0; // endless
inline constexpr int kTypeB = 1; // 30 lines to clear
inline constexpr int kTypeC = 2; // the bomb at the bottom
inline constexpr int kTypeCount = 3;

// Piece kinds: 0..6 the classic pieces, 7..11 the new pieces of Bonus and Wickburn, 12..15 the
// bonus pieces; Wickburn has only the first two of those, as its charge and detonator.
inline constexpr int kLongPiece = 0; // the straight four, which the "finally" voices wait for
inline constexpr int kFirstNewPiece = 7;
inline constexpr int kFirstBonusPiece = 12;
inline constexpr int kBombPiece = 12;
inline constexpr int kColumnPiece = 13; // ColumnClear
inline constexpr int kLinePiece = 14;   // LineClear
inline constexpr int kQuakePiece = 15;  // Earthquake
inline constexpr int kChargePiece = 12;
inline constexpr int kDetonatorPiece = 13;

// Sound slots the game plays, named after their sounds: effects below 100, voices above. A voice
// with variants names its first slot; the caller picks one of the count given.
inline constexpr int kSoundExplosion = 0;
inline constexpr int kSoundLand = 1;
inline constexpr int kSoundMove = 2;
inline constexpr int kSoundFlip = 3;
inline constexpr int kSoundLineOut = 4;
inline constexpr int kSoundChoose = 7; // a slider notch
inline constexpr int kSoundCheckBox = 8;
inline constexpr int kSoundLost = 9;
inline constexpr int kSoundThud = 10;
inline constexpr int kSoundSweep = 11; // the line piece's row
inline constexpr int kSoundQuake = 12;
inline constexpr int kSoundGlass = 13;
inline constexpr int kSoundLevel = 14;
inline constexpr int kSoundPause = 15;
inline constexpr int kSoundResume = 16;
inline constexpr int kSoundSlide = 17;
inline constexpr int kSoundBlip = 18;
inline constexpr int kSoundBubble = 19;
inline constexpr int kSoundPop = 20;
inline constexpr int kSoundHiss = 21;
inline constexpr int kSoundZap = 22;
inline constexpr int kSoundClick = 23;
inline constexpr int kSoundMelt = 24;

inline constexpr int kVoiceClassic = 101;     // then Bonus, Wickburn, by gameMode
inline constexpr int kVoiceTypeA = 104;       // then B, C, by gameType
inline constexpr int kVoiceSingle = 107;      // 5
inline constexpr int kVoiceDouble = 112;      // 5
inline constexpr int kVoiceTriple = 117;      // 5
inline constexpr int kVoiceQuadrel = 122;     // 5
inline constexpr int kVoiceMegaQuadrel = 127; // 3
inline constexpr int kVoiceLineSweeper = 130;
inline constexpr int kVoiceColumnClear = 131;
inline constexpr int kVoiceQuake = 132;   // 3
inline constexpr int kVoiceBomb = 135;    // 3
inline constexpr int kVoiceLevelUp = 138; // 3
inline constexpr int kVoiceDetonator = 141;
inline constexpr int kVoiceLetsPlay = 142;
inline constexpr int kVoiceWhatToDo = 143; // 3
inline constexpr int kVoiceFinally = 147;  // 4
inline constexpr int kVoiceRecovery = 151; // 4
inline constexpr int kVoiceYuck = 155;     // 5, the last of them one more "what to do"
inline constexpr int kVoiceYouWin = 160;   // 3
inline constexpr int kVoiceGameOver = 163; // 5
