// The recorder and the player of replays, and the folder of kept replays.
#include "platform/replay.h"

#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/file_checks.h"
#include "platform/file_replace.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/replay_file.h"
#include "platform/replay_readings.h"
#include "platform/startup.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#ifndef BRIXELLA_VERSION
// Records what a game reads from the clock, the input devices and the window, and later feeds the
// same values back in the same order. The Replay functions stand between the live reading and the
// game: while recording they store the live value and return it, while replaying they replace it
// with the recorded one, and otherwise they pass it through. A recording runs from BeginRecording
// to EndRecording, which writes the file. A replay needs LoadReplay and then StartReplay. A loaded
// replay keeps BeginRecording from starting, so the two do not mix.
#define BRIXELLA_VERSION "unknown"
#endif

namespace {

// A recording stops growing here: what is left of the body is room for the texts.
constexpr std::size_t kMaxRecordedReadings = kMaxReplayBody - (std::size_t{1} << 20);
constexpr const char* kReplaySuffix = ".replay";
constexpr const char* kKeptSuffix = "_high.replay";

// Where finished recordings go: a folder of kept replays, or one file.
std::string recordFolder, recordFile;
bool warned = false; // one warning a run is enough: the cause is the same every time

// The recording in progress. Assigning a fresh Recorder drops it, which is how a recording is
// ended or given up.
struct Recorder {
    bool active = false;
    bool keep = false;
    std::string path; // the file's name in recordFolder, chosen at the start
    ReplayContents contents;
    ReadingCursor cursor;
    // Lets ReplayClock see whether another reading came in between, which ends a run of equal
    // clock values.
    ReadingKind lastKind = ReadingKind::kEnd;
    std::int64_t clockRepeats = 0; // reads of the last clock value not yet written
    // The keys as last recorded, 0 or 1, so that a reading lists only those that changed since.
    std::array<std::uint8_t, 256> keys{};
};
Recorder recorder;

// The replay being played. loaded stays true once the file is accepted, while active holds only
// from StartReplay until the readings end, fail or are broken off.
struct Player {
    bool loaded = false, active = false, keepPace = false;
    ReplayContents contents;
    ReadingCursor cursor;
    std::int64_t clockRepeats = 0; // reads of the last clock value still to give
    std::array<std::uint8_t, 256> keys{};
    bool paceStarted = false;
    std::int64_t paceOffset = 0; // live clock minus recorded clock
    long long readings = 0;      // given so far, for the messages
    std::string failure;
    // The platform's state at the start.
    int joystickAbsent = -1;
    std::vector<int> keysHeld;
    bool keyboardReadSinceFlip = false;
};
Player player;

void Warn(const std::string& message) {
    if (warned) return;
    warned = true;
    std::cerr << "brixella: " << message << " (no further warnings about replays in this run)\n";
}

// Local time with fixed-width fields, the largest unit first, so that comparing two stamps as text
// compares their times.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A file of ours: a name that starts with the time of a Start and ends in .replay.
constexpr std::size_t kStampSize = 19; // "2026-12-18_20-46-31"

// In the pattern d stands for any digit and the other characters for themselves. PruneFolder
// considers only names that pass, so other files in the folder are left alone.
bool RecordedName(const std::string& name) {
    static const std::string pattern = "dddd-dd-dd_dd-dd-dd";
    if (name.size() < pattern.size() || !EndsWith(name, kReplaySuffix)) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(name[i]))
                              : name[i] != pattern[i])
            return false;
    return true;
}

// Newer sorts higher: the time of the Start, then the number of a game that started in the same
// second (FreshName's "-N").
std::pair<std::string, long> Age(const std::string& name) {
    // The first game of a second carries no number and counts as 1. In
    // "2026-12-18_20-46-31-2_x.replay" the number is 2, as strtol stops at the underscore. Numbers
    // compare as numbers, so 10 is newer than 2.
    long number = 1;
    if (name.size() > kStampSize && name[kStampSize] == '-')
        number = std::strtol(name.c_str() + kStampSize + 1, nullptr, 10);
    return {name.substr(0, kStampSize), number};
}

// A name that sorts above every replay in the folder: the time of the Start and the game, and a
// number above those of the games that started in the same second.
std::string FreshName(const std::string& stamp, const std::string& name) {
    // Stays 0 when the folder is missing or holds no replay of this second, and the name then gets
    // no number. One such replay makes it 1, and the new name gets "-2".
    long last = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(recordFolder, error)) {
        const std::string other = entry.path().filename().string();
        if (RecordedName(other) && other.compare(0, kStampSize, stamp) == 0)
            last = std::max(last, Age(other).second);
    }
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on the one-line sum at -O3.
    std::string fresh = stamp;
    if (last > 0) {
        fresh += '-';
        fresh += std::to_string(last + 1);
    }
    fresh += '_';
    fresh += name;
    return fresh;
}

// Removes all but the newest kKeptReplays of our replays; those of a high-score game stay.
void PruneFolder() {
    std::error_code error;
    // The names are collected first, so that nothing is removed while the folder is still being
    // listed.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(recordFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (RecordedName(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return Age(a) > Age(b); });
    // High-score replays are passed over here but still take a place in the order, so those among
    // the newest leave fewer places for the others.
    for (std::size_t i = kKeptReplays; i < names.size(); ++i)
        if (!EndsWith(names[i], kKeptSuffix))
            std::filesystem::remove(recordFolder + "/" + names[i], error);
}

// Writes the counted repeats as one reading. It calls AppendReading itself, because Record calls
// this function first.
void FlushClockRepeats() {
    if (recorder.clockRepeats == 0) return;
    Reading again;
    again.kind = ReadingKind::kClockAgain;
    again.value = recorder.clockRepeats;
    AppendReading(recorder.contents.readings, recorder.cursor, again);
    recorder.clockRepeats = 0;
}

void Record(const Reading& reading) {
    // The repeated clock reads happened before this reading, so they must be written before it to
    // keep the order.
    FlushClockRepeats();
    AppendReading(recorder.contents.readings, recorder.cursor, reading);
    recorder.lastKind = reading.kind;
    if (recorder.contents.readings.size() > kMaxRecordedReadings) {
        // The whole recording is dropped, so recorder.active can be false after any call of
        // Record.
        recorder = {};
        Warn("this game is too long to keep as a replay");
    }
}

void WriteRecording() {
    ReplayContents& contents = recorder.contents;
    std::string bytes, error;
    std::string path = recordFile;
    if (path.empty())
        path = recordFolder + "/" + recorder.path + (recorder.keep ? kKeptSuffix : kReplaySuffix);
    // Each later step runs only if the ones before it succeeded, and error keeps the cause of the
    // one that failed.
    bool written = EncodeReplay(contents, bytes, error);
    if (written && recordFile.empty()) {
        std::error_code made;
        std::filesystem::create_directories(recordFolder, made);
        if (made) {
            error = "cannot make the folder " + recordFolder + ": " + made.message();
            written = false;
        }
    }
    if (written) written = ReplaceFile(path, bytes, error);
    if (!written) {
        Warn("this game's replay is not kept: " + error);
        return;
    }
    // Older replays are thinned out only once the new one is written, and not at all when a single
    // file was asked for.
    if (recordFile.empty()) PruneFolder();
}

// ReadPlatformStart reads these three lines back, so the names and the form of the values must
// change in both places together.
std::string PlatformStartText() {
    std::ostringstream text;
    text << "joystickAbsent " << joystickAbsent << "\n";
    text << "keysHeld";
    for (int k = 1; k < static_cast<int>(keyState.size()); ++k)
        if (keyState[static_cast<std::size_t>(k)]) text << " " << k;
    text << "\n";
    text << "keyboardReadSinceFlip " << (KeyboardReadSinceFlip() ? 1 : 0) << "\n";
    return text.str();
}

bool WholeNumber(const std::string& word, long long lowest, long long highest, long long& value) {
    std::size_t used = 0;
    try {
        value = std::stoll(word, &used, 10);
    } catch (const std::exception&) {
        return false;
    }
    // stoll stops at the first character that is no digit: for "12x" it has used 2 of 3
    // characters, and the word is refused. A word without digits or beyond the range of long long
    // throws and is refused above.
    return used == word.size() && value >= lowest && value <= highest;
}

// The three lines may come in any order, but each exactly once. Values go into player as they are
// read; LoadReplay marks the replay as loaded only after this has returned true.
bool ReadPlatformStart(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    bool seen[3] = {false, false, false};
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string name, word;
        words >> name;
        std::vector<long long> values;
        for (long long v = 0; words >> word;) {
            if (!WholeNumber(word, -1, 255, v)) {
                error =
                    "platform line " + std::to_string(number) + ": not a number: " + Quoted(word);
                return false;
            }
            values.push_back(v);
        }
        // Stays -1 for an unknown name or values out of place, an empty line included. A keysHeld
        // line without numbers is valid and means that no key was down.
        int field = -1;
        if (name == "joystickAbsent" && values.size() == 1 && (values[0] == 0 || values[0] == -1)) {
            field = 0;
            player.joystickAbsent = static_cast<int>(values[0]);
        } else if (name == "keysHeld" && std::all_of(values.begin(), values.end(), [](long long k) {
                       return k >= 1 && k < 212;
                   })) {
            field = 1;
            player.keysHeld.assign(values.begin(), values.end());
        } else if (name == "keyboardReadSinceFlip" && values.size() == 1 &&
                   (values[0] == 0 || values[0] == 1)) {
            field = 2;
            player.keyboardReadSinceFlip = values[0] == 1;
        }
        if (field < 0 || seen[field]) {
            error = "platform line " + std::to_string(number) +
                    ": unknown or repeated: " + Quoted(line);
            return false;
        }
        seen[field] = true;
    }
    if (!seen[0] || !seen[1] || !seen[2]) {
        error = "the platform's start is incomplete";
        return false;
    }
    return true;
}

[[noreturn]] void FailReplay(const std::string& why) {
    player.failure = why;
    // Cleared before leaving, so that whatever is still read on the way out gets live values and
    // does not come back here.
    player.active = false;
    std::cerr << "brixella: " << why << "\n";
    exitStatus = 1;
    ExitProgram();
}

const char* KindName(ReadingKind kind) {
    switch (kind) {
    case ReadingKind::kEnd:
        return "the end";
    case ReadingKind::kFrame:
        return "a frame";
    case ReadingKind::kClock:
    case ReadingKind::kClockAgain:
        return "the clock";
    case ReadingKind::kKeys:
        return "the keys";
    case ReadingKind::kMouse:
        return "the mouse";
    case ReadingKind::kJoystick:
        return "the joystick";
    case ReadingKind::kJoystickCount:
        return "the count of joysticks";
    case ReadingKind::kJoystickOpen:
        return "the opening of a joystick";
    case ReadingKind::kFocusLost:
        return "the window's focus";
    case ReadingKind::kJoystickAdded:
        return "a pad plugged in";
    }
    return "?";
}

// The next reading, which must be of the kind the game asks for (the clock reads as either of its
// two kinds). The end of the readings ends the program where the recording ended.
Reading Take(ReadingKind wanted) {
    Reading reading;
    std::string error;
    // A copy moves ahead; the player's own cursor follows only when the reading is accepted.
    ReadingCursor next = player.cursor;
    if (!NextReading(player.contents.readings, next, reading, error)) FailReplay(error);
    const bool clock = wanted == ReadingKind::kClock;
    // With repeats still to give, the recording has not ended yet: the game should be reading the
    // clock, and the check below reports it.
    if (reading.kind == ReadingKind::kEnd && player.clockRepeats == 0) {
        player.active = false;
        ExitProgram();
    }
    const bool matches =
        clock ? (reading.kind == ReadingKind::kClock || reading.kind == ReadingKind::kClockAgain)
              : reading.kind == wanted;
    // Repeats left over also mean a mismatch: if the recording read one clock value three times
    // and the game reads it twice and then asks for the keys, the replay stops here.
    if (!matches || (!clock && player.clockRepeats > 0))
        FailReplay("the replay went out of step at reading " + std::to_string(player.readings + 1) +
                   ": the game read " + KindName(wanted) + " where the recording holds " +
                   KindName(player.clockRepeats > 0 ? ReadingKind::kClock : reading.kind));
    player.cursor = next;
    ++player.readings;
    return reading;
}

// Escape, pressed now by the player, ends a replay.
void WatchEscape(const std::array<std::uint8_t, 256>& live) {
    if (!live[kKeyEscape]) return;
    player.active = false;
    ExitProgram();
}

// Asks the backend directly, so the look at the keyboard takes no reading from the recording.
void WatchEscape() {
    backend::PumpEvents();
    std::array<std::uint8_t, 256> live{};
    backend::ReadKeys(live);
    WatchEscape(live);
}

// A clock value is given no earlier than it came in the recording, counted from the first one;
// after a stall of the player's own the count starts again from where the clock stands.
void KeepPace(std::int64_t recorded, std::int64_t live) {
    if (!player.keepPace) return;
    if (!player.paceStarted) {
        player.paceStarted = true;
        // A first recorded value of 1000 at live time 5000 gives an offset of 4000, so a recorded
        // 1040 is due at 5040.
        player.paceOffset = live - recorded;
        return;
    }
    const std::int64_t due = recorded + player.paceOffset;
    while (live < due) {
        // Sleeps at most 10 ms at a time, so that Escape is noticed during a long wait.
        const std::int64_t rest = std::min<std::int64_t>(due - live, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(rest));
        WatchEscape();
        live = backend::Milliseconds();
    }
    // Lost time is not caught up: if 1040 is given only at 5100, the offset becomes 4060 and a
    // recorded 1060 is due at 5120.
    if (live > due) player.paceOffset = live - recorded;
}

// A reading that is yes or no, of the given kind.
bool ReplayYesOrNo(ReadingKind kind, bool live) {
    if (recorder.active) {
        Reading reading;
        reading.kind = kind;
        reading.value = live ? 1 : 0;
        Record(reading);
        return live;
    }
    if (!player.active) return live;
    return Take(kind).value != 0;
}

} // namespace

void RecordReplaysIn(const std::string& folder) {
    // Setting the folder clears the file and the other way round, so an empty recordFile later
    // tells which of the two applies.
    recordFolder = folder;
    recordFile.clear();
}

void RecordReplayTo(const std::string& path) {
    recordFile = path;
    recordFolder.clear();
}

void BeginRecording(const std::string& name, const std::string& gameStart) {
    // A recording that was not ended is dropped without being written.
    recorder = {};
    if (player.loaded || (recordFolder.empty() && recordFile.empty())) return;
    recorder.active = true;
    if (recordFile.empty()) recorder.path = FreshName(Timestamp(), name);
    recorder.contents.version = ProgramVersion();
    recorder.contents.platformStart = PlatformStartText();
    recorder.contents.gameStart = gameStart;
    // The same keys that PlatformStartText lists as held. StartReplay rebuilds this state from
    // that list, so the first changes mean the same on both sides.
    for (int k = 1; k < static_cast<int>(keyState.size()); ++k)
        recorder.keys[static_cast<std::size_t>(k)] = keyState[static_cast<std::size_t>(k)] ? 1 : 0;
}

void KeepRecording() {
    // Only a flag: the suffix is chosen when the file is written, so this may come at any time
    // between BeginRecording and EndRecording. It does not alter the name of a single file.
    recorder.keep = true;
}

void EndRecording(const std::string& outcome) {
    if (!recorder.active) return;
    // The closing reading goes through Record, so that a pending run of clock repeats is written
    // before it.
    Record(Reading{});
    if (!recorder.active) return; // too long after all
    recorder.contents.outcome = outcome;
    WriteRecording();
    recorder = {};
}

void EndRecordingAtExit() {
    // Does nothing after a regular end, as the recorder is inactive by then; otherwise the replay
    // is kept with an empty outcome.
    EndRecording("");
}

bool LoadReplay(const std::string& path, bool keepPace, std::string& error) {
    // A packed stream is never much larger than what it unpacks to.
    std::vector<std::uint8_t> file;
    if (!ReadWholeFile(path, kMaxReplayBody + (std::size_t{1} << 20), file, error)) {
        error = path + ": " + error;
        return false;
    }
    const std::string bytes(file.begin(), file.end());
    std::string version, why;
    if (!ReplayFileVersion(bytes, version, why)) {
        error = path + ": " + why;
        return false;
    }
    // Compared before the contents are decoded, so a replay of another version is refused with
    // that reason and not with a decoding error.
    if (version != ProgramVersion()) {
        error = path + ": recorded by Brixella " + version + "; this is Brixella " +
                ProgramVersion() + ", which plays only its own replays";
        return false;
    }
    ReplayContents contents;
    if (!DecodeReplay(bytes, contents, why) || !ReadPlatformStart(contents.platformStart, why)) {
        error = path + ": " + why;
        return false;
    }
    player.contents = std::move(contents);
    player.loaded = true;
    player.keepPace = keepPace;
    return true;
}

bool ReplayLoaded() {
    return player.loaded;
}

const std::string& ReplayGameStart() {
    return player.contents.gameStart;
}

const std::string& ReplayOutcome() {
    return player.contents.outcome;
}

void StartReplay() {
    player.active = true;
    player.cursor = {};
    player.clockRepeats = 0;
    joystickAbsent = player.joystickAbsent;
    keyState.fill(0);
    player.keys.fill(0);
    for (int k : player.keysHeld) {
        // The game's table marks a held key with -1, the player's own with 1. Both were cleared
        // first, because the list names only the held keys.
        keyState[static_cast<std::size_t>(k)] = -1;
        player.keys[static_cast<std::size_t>(k)] = 1;
    }
    SetKeyboardReadSinceFlip(player.keyboardReadSinceFlip);
}

bool Replaying() {
    // Tells whether a replay is loaded, so it is true before StartReplay and remains true after
    // the last reading.
    return player.loaded;
}

bool ReplayFinished() {
    Reading reading;
    std::string error;
    // Looks ahead with a copy of the cursor, so asking takes nothing from the replay. Unreadable
    // data gives false.
    ReadingCursor next = player.cursor;
    return player.clockRepeats == 0 &&
           NextReading(player.contents.readings, next, reading, error) &&
           reading.kind == ReadingKind::kEnd;
}

const std::string& ReplayFailure() {
    return player.failure;
}

const char* ProgramVersion() {
    return BRIXELLA_VERSION;
}

std::int64_t ReplayClock(std::int64_t live) {
    if (recorder.active) {
        // Equal values are only counted while no other reading comes between them: 500, 500, 500,
        // 516 is stored as the clock 500, two repeats and the clock 516. After a reading of the
        // keys even an equal value is written anew.
        if (recorder.cursor.clockRead && live == recorder.cursor.clock &&
            (recorder.lastKind == ReadingKind::kClock || recorder.clockRepeats > 0)) {
            ++recorder.clockRepeats;
        } else {
            Reading reading;
            reading.kind = ReadingKind::kClock;
            reading.value = live;
            Record(reading);
        }
        return live;
    }
    if (!player.active) return live;
    // Fetched before Take moves the cursor: it is the answer when the next reading is a repeat.
    std::int64_t value = player.cursor.clock;
    if (player.clockRepeats > 0) {
        --player.clockRepeats;
        ++player.readings;
    } else {
        const Reading reading = Take(ReadingKind::kClock);
        // The read being answered is itself one of the repeats, so a count of 2 leaves 1 for
        // later.
        if (reading.kind == ReadingKind::kClockAgain)
            player.clockRepeats = reading.value - 1;
        else
            value = reading.value;
    }
    KeepPace(value, live);
    return value;
}

void ReplayKeys(std::array<std::uint8_t, 256>& keys) {
    if (recorder.active) {
        Reading reading;
        reading.kind = ReadingKind::kKeys;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::uint8_t down = keys[k] ? 1 : 0;
            // A reading is recorded even if no key changed, since playback takes one for each
            // call.
            if (down == recorder.keys[k]) continue;
            recorder.keys[k] = down;
            reading.keys[static_cast<std::size_t>(reading.keyCount++)] =
                static_cast<std::uint8_t>(k);
        }
        Record(reading);
        return;
    }
    if (!player.active) return;
    // Has to see the live keys, which are replaced by the recorded ones at the end.
    WatchEscape(keys);
    const Reading reading = Take(ReadingKind::kKeys);
    for (int i = 0; i < reading.keyCount; ++i) {
        std::uint8_t& key = player.keys[reading.keys[static_cast<std::size_t>(i)]];
        // A listed key changes sides: key 30 is listed once when it goes down and again when it
        // comes up, going from 0 to 1 and back to 0.
        key = key ? 0 : 1;
    }
    keys = player.keys;
}

void ReplayMouse(int& dx, int& dy, std::array<bool, 2>& buttons, bool& pointerMoved, int& pointerX,
                 int& pointerY) {
    if (recorder.active) {
        Reading reading;
        reading.kind = ReadingKind::kMouse;
        reading.x = dx;
        reading.y = dy;
        // Bits 1 and 2 hold the two buttons and 4 the pointer's movement, so the second button
        // with a moved pointer gives 6.
        reading.buttons = static_cast<std::uint8_t>((buttons[0] ? 1 : 0) | (buttons[1] ? 2 : 0) |
                                                    (pointerMoved ? 4 : 0));
        reading.pointerX = pointerX;
        reading.pointerY = pointerY;
        Record(reading);
        return;
    }
    if (!player.active) return;
    const Reading reading = Take(ReadingKind::kMouse);
    dx = reading.x;
    dy = reading.y;
    buttons[0] = (reading.buttons & 1) != 0;
    buttons[1] = (reading.buttons & 2) != 0;
    pointerMoved = (reading.buttons & 4) != 0;
    pointerX = pointerMoved ? reading.pointerX : 0;
    pointerY = pointerMoved ? reading.pointerY : 0;
}

bool ReplayFocusLost(bool live) {
    return ReplayYesOrNo(ReadingKind::kFocusLost, live);
}

bool ReplayJoystickAdded(bool live) {
    return ReplayYesOrNo(ReadingKind::kJoystickAdded, live);
}

bool ReplayJoystick(bool read, int& x, int& y, std::array<bool, 2>& buttons) {
    if (recorder.active) {
        Reading reading;
        reading.kind = ReadingKind::kJoystick;
        // A failed read is recorded too, without bit 1, so that playback returns false at the same
        // point. The buttons therefore use bits 2 and 4 here, unlike those of the mouse.
        if (read) {
            reading.buttons =
                static_cast<std::uint8_t>(1 | (buttons[0] ? 2 : 0) | (buttons[1] ? 4 : 0));
            reading.x = x;
            reading.y = y;
        }
        Record(reading);
        return read;
    }
    if (!player.active) return read;
    const Reading reading = Take(ReadingKind::kJoystick);
    x = reading.x;
    y = reading.y;
    buttons[0] = (reading.buttons & 2) != 0;
    buttons[1] = (reading.buttons & 4) != 0;
    return (reading.buttons & 1) != 0;
}

int ReplayJoystickCount(int live) {
    if (recorder.active) {
        Reading reading;
        reading.kind = ReadingKind::kJoystickCount;
        reading.value = live;
        Record(reading);
        return live;
    }
    if (!player.active) return live;
    return static_cast<int>(Take(ReadingKind::kJoystickCount).value);
}

bool ReplayJoystickOpen(bool live) {
    return ReplayYesOrNo(ReadingKind::kJoystickOpen, live);
}

void ReplayFrame() {
    if (recorder.active) {
        Reading reading;
        reading.kind = ReadingKind::kFrame;
        Record(reading);
        return;
    }
    if (!player.active) return;
    // Checked at each frame, so Escape works even while the game reads no keys.
    WatchEscape();
    // The frame carries no value; taking it checks that the game still draws where the recording
    // did.
    Take(ReadingKind::kFrame);
}
