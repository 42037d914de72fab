// The announcer's voice clips: what each says and how, spoken by espeak-ng at build time and
// finished by our own processing.
#pragma once

#include "dsp.h"

#include <string>
#include <vector>

struct VoiceLine {
    const char* stem;
    const char* text;  // what the announcer says
    const char* voice; // espeak-ng voice and variant
    int speed;         // words per minute
    int pitch;         // espeak-ng base pitch, 0..99
    const char* range; // SSML pitch range: how much the intonation moves
};

// Every voice stem with its line, in slot order.
const std::vector<VoiceLine>& VoiceLines();

// Speaks one line with the espeak-ng program and returns the finished clip (filtered, resampled
// to kSampleRate, trimmed, with a touch of room, levelled). workFile is a scratch WAV path.
// Throws std::runtime_error when espeak-ng fails or writes an empty or implausible clip.
Clip SpeakLine(const std::string& espeak, const VoiceLine& line, const std::string& workFile);

// The common loudness of every voice clip (LoudnessDba): well over the music and the effects,
// under the explosion.
inline constexpr double kVoiceLoudnessDba = -19.0;
inline constexpr double kVoicePeakDb = -6.0;
