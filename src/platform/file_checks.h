// What a picture or a sound file declares, checked before SDL decodes it: a file whose sizes,
// lengths or rate no game asset can have is refused with a reason before anything is allocated
// for it, so that a broken or hostile file costs a message, not gigabytes or a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The largest picture the game loads (every catalogue picture is far smaller).
inline constexpr int kMaxPictureSide = 4096;
// The longest sound the mixer holds: 30 s, which is 30 * 44100 stereo samples once converted.
inline constexpr int kMaxSoundSeconds = 30;
// The sample rates a sound file may have.
inline constexpr int kMinSoundRate = 8000;
inline constexpr int kMaxSoundRate = 192000;

// Reads a whole file of at most maxBytes; false with the reason ("is a directory", the system's
// cause, a size beyond maxBytes) otherwise.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                   std::string& error);

// The header of the BMP file at path: a picture of 1..4096 pixels each way, whose pixel rows,
// when stored plainly, lie within the file, with a palette no larger than its bits allow.
bool CheckBitmapFile(const std::string& path, std::string& error);

// A RIFF WAVE file held in memory: every chunk within the file, a format SDL decodes with 1..8
// channels at 8..192 kHz, and at most kMaxSoundSeconds of sound.
bool CheckWaveFile(const std::vector<std::uint8_t>& file, std::string& error);
// The largest WAV file that can hold kMaxSoundSeconds of sound (8 channels of 32-bit samples at
// 192 kHz), with room for other chunks.
inline constexpr std::size_t kMaxSoundFileBytes =
    std::size_t{kMaxSoundSeconds} * kMaxSoundRate * 8 * 4 + (1 << 20);
