// The replay file: its bytes, and the readings it holds one after another. Internal to the
// platform layer (the recorder and the player), and used by the tests and the fuzz target.
//
// A file is a short plain prefix and a zlib stream:
//   8 bytes   "BRXREPLY"
//   1 byte    the format's revision, kReplayRevision
//   1 byte    N, the length of the program version (1..64), then N bytes of it
//   4 bytes   the unpacked size of the stream, little-endian, at most kMaxReplayBody
//   the zlib stream, to the end of the file
// and the stream unpacks to
//   varint P, then P bytes: the platform's state at the start (text lines)
//   varint G, then G bytes: the game's state at the start (text lines)
//   the readings, each a tag byte and its values (see ReadingKind), up to the end mark
//   varint O, then O bytes: the outcome (text lines of the game's figures; may be empty)
// Varints are unsigned LEB128, at most 10 bytes; signed values are zigzag-coded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int kReplayRevision = 1;
// The most the stream may unpack to. A frame of play takes about 8 bytes of readings (a long wait
// on the clock takes a few bytes for all its reads), so this is a day of play or more; nothing
// bigger is unpacked, however small the file.
inline constexpr std::size_t kMaxReplayBody = std::size_t{64} << 20;

struct ReplayContents {
    std::string version;       // of the program that recorded it
    std::string platformStart; // printable text lines
    std::string gameStart;     // printable text lines
    std::string readings;      // encoded readings, the end mark included
    std::string outcome;       // printable text lines, or empty
};

// The file's bytes; false with the cause when zlib fails.
bool EncodeReplay(const ReplayContents& contents, std::string& file, std::string& error);
// The prefix alone: false when the bytes do not begin as a replay of this format.
bool ReplayFileVersion(const std::string& bytes, std::string& version, std::string& error);
// The whole file, every reading checked: false with the reason when it is no replay, cut short,
// corrupted, or would unpack to more than a game can record.
bool DecodeReplay(const std::string& bytes, ReplayContents& contents, std::string& error);

// What the platform handed the game at one read, or a frame shown, or the end of the recording.
enum class ReadingKind : std::uint8_t {
    kEnd = 0,            // the recording stops here
    kFrame = 1,          // a frame was shown (a flip, or a read that waited without one)
    kClock = 2,          // the clock: zigzag difference from the clock read before
    kClockAgain = 3,     // varint n: the clock read before was read n more times
    kKeys = 4,           // varint n, then n distinct scan codes rising: keys that changed
    kMouse = 5,          // a byte: bit 0 left button, bit 1 right, bit 2 the free pointer moved;
                         // zigzag dx, dy; with bit 2 zigzag x, y of the pointer
    kJoystick = 6,       // a byte: bit 0 read ok, bit 1 button 1, bit 2 button 2; if ok zigzag x, y
    kJoystickCount = 7,  // varint: sticks attached
    kJoystickOpen = 8,   // a byte, 0 or 1: whether the stick opened
    kFocusLost = 9,      // a byte, 0 or 1: whether the window lost the focus since the last read
    kJoystickAdded = 10, // a byte, 0 or 1: whether a pad was plugged in since the last read
};

struct Reading {
    ReadingKind kind = ReadingKind::kEnd;
    // kClock: the clock's value (absolute once decoded); kClockAgain: n; kJoystickCount: the
    // count; kJoystickOpen, kFocusLost, kJoystickAdded: 0 or 1.
    std::int64_t value = 0;
    int x = 0, y = 0;               // kMouse: the movement; kJoystick: the axes
    int pointerX = 0, pointerY = 0; // kMouse: the free pointer, when it moved
    std::uint8_t buttons = 0;       // kMouse and kJoystick, as above
    int keyCount = 0;               // kKeys: how many keys changed
    std::array<std::uint8_t, 256> keys{};
};

// Where a reader or a writer of readings stands: the position in the bytes and the last clock.
struct ReadingCursor {
    std::size_t position = 0;
    std::int64_t clock = 0;
    bool clockRead = false;
};

// Appends one reading; a clock reading is given with its absolute value.
void AppendReading(std::string& readings, ReadingCursor& cursor, const Reading& reading);
// The next reading, its clock absolute; false with the reason when the bytes are malformed.
bool NextReading(const std::string& readings, ReadingCursor& cursor, Reading& reading,
                 std::string& error);
