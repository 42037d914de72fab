// The game's part of a replay: its start as text lines of a name and numbers, read back
// strictly, and the figures a game ended with.
#include "menus/game_record.h"

#include "field/fuse_field.h"
#include "field/game_state.h"
#include "menus/high_scores.h"
#include "menus/menu_layout.h"
#include "menus/menu_state.h"
#include "platform/fatal.h"
#include "platform/program.h"
#include "platform/replay.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/options.h"
#include "shell/random.h"
#include "shell/sounds.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <vector>

namespace {

// Everything the game starts from at the Start click, as one record.
struct GameStart {
    GameSettings settings;
    int musicOn = 1, sfxOn = 1, voiceOn = 1, musicTrack = 0;
    int dangerZone = 0, prevDangerZone = 0, piecesSinceLong = 0;
    // Kept as the text GeneratorState gives, so it passes through the file unchanged.
    std::string generator;
    std::array<std::array<HighScoreTable, 3>, 3> highScores;
    // The pointer and the controls as the menu leaves them.
    int cursorX = 0, cursorY = 0;
    bool firePressed = false, backPressed = false, clickLatch = false, backLatch = false;
    bool inputLeft = false, inputRight = false, inputDown = false, inputFlip = false;
    bool leftLatch = false, rightLatch = false, downLatch = false, flipLatch = false;
    int pauseRequested = 0, mouseTravelX = 0;
    bool focusPauseRequested = false;
    bool inputHardDrop = false, inputFlipBack = false, hardDropLatch = false, flipBackLatch = false;
    // The player's keys and options of play from settings.ini.
    KeyBindings keyBindings;
    GameOptions gameOptions;
    // The menu's last picture: its page, its buttons and its sparks in flight.
    int menuPage = 0, burstBase = 0;
    std::array<ButtonWobble, 7> buttonWobble{};
    // A copy of the front of the shared particle list. Slot kMenuSparkSlots itself is included,
    // hence the extra one.
    std::array<Particle, kMenuSparkSlots + 1> sparks{};
    // The Wickburn charges' flicker.
    int fuseBurning = 0;
    double chargeTilePhase = 0;
};

// The controls of the key bindings by their names in the text.
struct BoundControl {
    const char* name;
    // A pointer to member, so that the writer and the reader both walk one table instead of naming
    // each control themselves.
    std::vector<int> KeyBindings::*keys;
};
// The position here gives a control its slot among the seen lines. An entry added here is written,
// read and demanded without further changes, but older texts then lack its line and are refused.
constexpr std::array<BoundControl, 8> kBoundControls = {{{"left", &KeyBindings::left},
                                                         {"right", &KeyBindings::right},
                                                         {"down", &KeyBindings::down},
                                                         {"rotate", &KeyBindings::rotate},
                                                         {"rotateBack", &KeyBindings::rotateBack},
                                                         {"hardDrop", &KeyBindings::hardDrop},
                                                         {"pause", &KeyBindings::pause},
                                                         {"quit", &KeyBindings::quit}}};

// The tables a game can enter: Classic and Bonus with types A, B, C, and Wickburn.
bool TableInUse(int mode, int type) {
    // Classic and Bonus have three tables each and Wickburn one, so a start text holds 7 tables of
    // 5 ranks, 35 highScore lines.
    return mode < kWickburnMode || type == kTypeA;
}

// Replaced only when a whole start text has been read without fault; RestoreGameStart copies it
// into the live game.
GameStart recordedStart; // what a loaded replay starts from

// Which lines a start text has shown: the nine single ones, then one per wobble, per spark, per
// rank of a high-score table and per bound control.
constexpr std::size_t kFirstWobbleSlot = 9;
// The seven wobbles take slots 9 to 15, so the sparks begin at 16.
constexpr std::size_t kFirstSparkSlot = kFirstWobbleSlot + 7;
constexpr std::size_t kFirstRankSlot = kFirstSparkSlot + kMenuSparkSlots + 1;
// Room for all nine mode and type pairs, although two are not in use. This keeps the sum in
// RankSlot plain; the slots of the unused tables just stay unseen.
constexpr std::size_t kFirstKeysSlot = kFirstRankSlot + 3 * 3 * 5;
constexpr std::size_t kLineSlots = kFirstKeysSlot + kBoundControls.size();

std::size_t RankSlot(long long mode, long long type, long long rank) {
    // For mode 1, type 2, rank 3 this is (1 * 3 + 2) * 5 + 3 = 28 slots after the first rank. The
    // three numbers must already be within range.
    return kFirstRankSlot + static_cast<std::size_t>((mode * 3 + type) * 5 + rank);
}

bool figuresNoted = false;
// Holds the current game's figures only while figuresNoted is true.
GameFigures notedFigures;

std::uint64_t FieldHash() {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    // Each pixel goes in low byte first by shifting, so the result does not depend on the
    // machine's byte order. The multiplication is meant to wrap at 64 bits.
    for (std::uint16_t pixel : fieldSurfaces[0].pixels)
        for (int byte = 0; byte < 2; ++byte) {
            hash ^= static_cast<std::uint8_t>(pixel >> (8 * byte));
            hash *= 1099511628211ull;
        }
    return hash;
}

GameFigures PresentFigures() {
    // Reads the live values, and the hash covers the field picture as it stands now, so the moment
    // of the call matters.
    return {game.score, game.lines, game.level, FieldHash()};
}

std::string Real(double v) {
    char text[64];
    // Hexadecimal digits carry a double through the text without rounding: 2.5 becomes 1.4p+1 and
    // reads back bit for bit. Decimal output of a stream would keep six digits by default, and a
    // replay could drift from its recording. 64 characters are ample for any double.
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::hex).ptr;
    return std::string(text, end);
}

GameStart CaptureStart() {
    GameStart s;
    // Copies only the GameSettings part of game. The danger zone and piece counters are not in
    // that part, so they follow one by one. A field added to GameStart must be handled here, in
    // StartText, in ReadStartLine and in RestoreGameStart.
    s.settings = game;
    s.musicOn = musicOn;
    s.sfxOn = sfxOn;
    s.voiceOn = voiceOn;
    s.musicTrack = musicTrack;
    s.dangerZone = game.dangerZone;
    s.prevDangerZone = game.prevDangerZone;
    s.piecesSinceLong = game.piecesSinceLong;
    s.generator = GeneratorState();
    s.highScores = highScores;
    s.cursorX = cursorX;
    s.cursorY = cursorY;
    s.firePressed = firePressed;
    s.backPressed = backPressed;
    s.clickLatch = clickLatch;
    s.backLatch = backLatch;
    s.inputLeft = inputLeft;
    s.inputRight = inputRight;
    s.inputDown = inputDown;
    s.inputFlip = inputFlip;
    s.leftLatch = leftLatch;
    s.rightLatch = rightLatch;
    s.downLatch = downLatch;
    s.flipLatch = flipLatch;
    s.pauseRequested = pauseRequested;
    s.mouseTravelX = mouseTravelX;
    s.focusPauseRequested = focusPauseRequested;
    s.inputHardDrop = inputHardDrop;
    s.inputFlipBack = inputFlipBack;
    s.hardDropLatch = hardDropLatch;
    s.flipBackLatch = flipBackLatch;
    s.keyBindings = keyBindings;
    s.gameOptions = gameOptions;
    s.menuPage = menuPage;
    s.burstBase = burstBase;
    s.buttonWobble = buttonWobble;
    // The shared list can be longer; only the slots the menu uses are taken.
    for (std::size_t k = 0; k < s.sparks.size(); ++k) s.sparks[k] = particles[k];
    s.fuseBurning = fuseBurning;
    s.chargeTilePhase = chargeTilePhase;
    return s;
}

std::string StartText(const GameStart& s) {
    std::ostringstream text;
    const GameSettings& g = s.settings;
    // The order of the numbers within a line is the format: ReadStartLine takes them in the same
    // order. The order of the lines is free, since the reader goes by their names.
    text << "settings " << g.gameMode << " " << g.gameType << " " << g.level << " "
         << Real(g.height) << " " << g.transparency << " " << g.typeCDifficulty << "\n";
    text << "switches " << s.musicOn << " " << s.sfxOn << " " << s.voiceOn << " " << s.musicTrack
         << "\n";
    text << "lasting " << s.dangerZone << " " << s.prevDangerZone << " " << s.piecesSinceLong
         << "\n";
    text << "generator " << s.generator << "\n";
    for (int m = 0; m < 3; ++m)
        for (int t = 0; t < 3; ++t)
            for (int k = 0; TableInUse(m, t) && k < 5; ++k) {
                // The name comes last in its line because it may hold spaces; the reader takes it
                // from the first quote on.
                const HighScoreEntry& e = s.highScores[m][t][k];
                text << "highScore " << m << " " << t << " " << k << " " << e.score << " "
                     << e.lines << " " << e.level << " " << QuoteName(e.name) << "\n";
            }
    text << "pointer " << s.cursorX << " " << s.cursorY << " " << s.firePressed << " "
         << s.backPressed << " " << s.clickLatch << " " << s.backLatch << "\n";
    text << "controls " << s.inputLeft << " " << s.inputRight << " " << s.inputDown << " "
         << s.inputFlip << " " << s.leftLatch << " " << s.rightLatch << " " << s.downLatch << " "
         << s.flipLatch << " " << s.pauseRequested << " " << s.mouseTravelX << " "
         << s.focusPauseRequested << " " << s.inputHardDrop << " " << s.inputFlipBack << " "
         << s.hardDropLatch << " " << s.flipBackLatch << "\n";
    for (const BoundControl& control : kBoundControls) {
        text << "keys " << control.name;
        // A control without keys gives a line with its name alone, which the reader takes as an
        // empty list.
        for (int key : s.keyBindings.*control.keys) text << " " << key;
        text << "\n";
    }
    const GameOptions& o = s.gameOptions;
    text << "options " << o.ghostPiece << " " << o.repeatDelay << " " << o.repeatInterval << " "
         << o.pauseOnFocusLoss << "\n";
    text << "menu " << s.menuPage << " " << s.burstBase << "\n";
    for (std::size_t k = 0; k < s.buttonWobble.size(); ++k)
        text << "wobble " << k << " " << Real(s.buttonWobble[k].offset) << " "
             << Real(s.buttonWobble[k].direction) << "\n";
    for (std::size_t k = 0; k < s.sparks.size(); ++k) {
        const Particle& p = s.sparks[k];
        // Burnt-out sparks are left out to keep the text short. The reader does not demand spark
        // lines, and a slot without one keeps its initial state.
        if (p.size <= 0) continue;
        text << "spark " << k << " " << Real(p.x) << " " << Real(p.y) << " " << Real(p.xSpeed)
             << " " << Real(p.ySpeed) << " " << Real(p.size) << "\n";
    }
    text << "fuse " << s.fuseBurning << " " << Real(s.chargeTilePhase) << "\n";
    return text.str();
}

// One line of the text being read: its words, and where the reader stands among them.
struct Line {
    int number = 0;
    std::string text;
    std::vector<std::string> words;
    std::size_t next = 1; // words[0] is the line's name
    std::string error;

    bool Fail(const std::string& reason) {
        // Only the first reason is kept. Returning false lets a check end with Fail inside a chain
        // of conditions.
        if (error.empty()) error = "line " + std::to_string(number) + ": " + reason;
        return false;
    }
    bool Whole(long long lowest, long long highest, long long& value) {
        // The word is used up even when it turns out wrong, which does no harm because reading
        // ends at the first fault.
        if (next >= words.size()) return Fail(words[0] + " has too few numbers");
        const std::string& word = words[next++];
        const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The number must fill the whole word: "12x" stops at the x and is refused. So is "+5", as
        // from_chars takes no plus sign, and a number too large for long long.
        if (status != std::errc() || end != word.data() + word.size())
            return Fail("not a whole number: " + Quoted(word));
        if (value < lowest || value > highest)
            return Fail(Quoted(word) + " is out of range " + std::to_string(lowest) + ".." +
                        std::to_string(highest));
        return true;
    }
    // The bounds must fit T, because the cast itself checks nothing.
    template <class T> bool Get(T& out, long long lowest, long long highest) {
        long long value = 0;
        if (!Whole(lowest, highest, value)) return false;
        out = static_cast<T>(value);
        return true;
    }
    bool Get(bool& out) {
        long long value = 0;
        // Takes exactly 0 or 1, the way the stream in StartText writes a bool.
        if (!Whole(0, 1, value)) return false;
        out = value == 1;
        return true;
    }
    bool Get(double& out) {
        if (next >= words.size()) return Fail(words[0] + " has too few numbers");
        const std::string& word = words[next++];
        const auto [end, status] =
            std::from_chars(word.data(), word.data() + word.size(), out, std::chars_format::hex);
        // The digits are read as hexadecimal without a 0x, the counterpart of Real: "10" means 16.
        // from_chars also accepts inf and nan, which the last test turns away.
        if (status != std::errc() || end != word.data() + word.size() || !std::isfinite(out))
            return Fail("not a number: " + Quoted(word));
        return true;
    }
    bool Done() {
        // Belongs at the end of a chain, when all expected numbers are taken; any word left over
        // is a fault.
        if (next != words.size()) return Fail(words[0] + " has too many numbers");
        return true;
    }
};

// Reads one line into s by its name and returns false with line.error set at the first fault. The
// conditions run from left to right and each takes the next word, so their order is the order in
// the text. After a failure s may be half filled.
bool ReadStartLine(Line& line, GameStart& s, std::vector<bool>& seen) {
    constexpr long long kMaxInt = std::numeric_limits<int>::max();
    constexpr long long kMinInt = std::numeric_limits<int>::min();
    const std::string& name = line.words[0];
    auto once = [&](std::size_t slot) {
        // Claims the slot of a line, so a second line of the same name or index is refused instead
        // of overwriting the first.
        if (seen[slot]) return line.Fail(name + " appears twice");
        seen[slot] = true;
        return true;
    };
    auto index = [&](long long highest, std::size_t base, long long& k) {
        // The range is checked before the number becomes a slot, as seen is indexed without a
        // check of its own.
        return line.Whole(0, highest, k) && once(base + static_cast<std::size_t>(k));
    };
    GameSettings& g = s.settings;
    // The height is a double and Get sets no range for it, so it is tested after the chain: 3
    // passes, 3.5 and 21 do not.
    if (name == "settings")
        return once(0) && line.Get(g.gameMode, 0, 2) && line.Get(g.gameType, 0, 2) &&
               line.Get(g.level, 0, 20) && line.Get(g.height) && line.Get(g.transparency, 0, 9) &&
               line.Get(g.typeCDifficulty, 0, 2) && line.Done() &&
               (g.height >= 0 && g.height <= 20 && g.height == std::floor(g.height)
                    ? true
                    : line.Fail("the height is no whole number 0..20"));
    if (name == "switches")
        return once(1) && line.Get(s.musicOn, 0, 1) && line.Get(s.sfxOn, 0, 1) &&
               line.Get(s.voiceOn, 0, 1) && line.Get(s.musicTrack, 0, kLastTrack) && line.Done();
    if (name == "lasting")
        return once(2) && line.Get(s.dangerZone, 0, 1) && line.Get(s.prevDangerZone, 0, 1) &&
               line.Get(s.piecesSinceLong, 0, kMaxInt) && line.Done();
    if (name == "generator") {
        if (!once(3)) return false;
        // The state may consist of several words, so it is taken from the raw line after the first
        // space, not from the split words.
        s.generator = line.text.substr(line.text.find(' ') + 1);
        // The only test of a state is to set it. The running generator's own state is saved first
        // and put back either way, so checking a replay does not disturb the random sequence in
        // use.
        std::string saved = GeneratorState();
        const bool usable = SetGeneratorState(s.generator);
        SetGeneratorState(saved);
        return usable || line.Fail("not a state of the random generator");
    }
    if (name == "pointer")
        return once(4) && line.Get(s.cursorX, 0, kCursorMaxX) &&
               line.Get(s.cursorY, 0, kCursorMaxY) && line.Get(s.firePressed) &&
               line.Get(s.backPressed) && line.Get(s.clickLatch) && line.Get(s.backLatch) &&
               line.Done();
    if (name == "controls")
        return once(5) && line.Get(s.inputLeft) && line.Get(s.inputRight) &&
               line.Get(s.inputDown) && line.Get(s.inputFlip) && line.Get(s.leftLatch) &&
               line.Get(s.rightLatch) && line.Get(s.downLatch) && line.Get(s.flipLatch) &&
               line.Get(s.pauseRequested, 0, 1) && line.Get(s.mouseTravelX, kMinInt, kMaxInt) &&
               line.Get(s.focusPauseRequested) && line.Get(s.inputHardDrop) &&
               line.Get(s.inputFlipBack) && line.Get(s.hardDropLatch) &&
               line.Get(s.flipBackLatch) && line.Done();
    if (name == "options") {
        GameOptions& o = s.gameOptions;
        constexpr int kLevel = GameOptions::kLevelTiming;
        return once(8) && line.Get(o.ghostPiece) && line.Get(o.repeatDelay, kLevel, 2000) &&
               line.Get(o.repeatInterval, kLevel, 2000) && line.Get(o.pauseOnFocusLoss) &&
               line.Done();
    }
    if (name == "keys") {
        const std::string control = line.words.size() > 1 ? line.words[1] : "";
        // words[1] is the control's name, so the numbers begin at the third word.
        line.next = 2;
        for (std::size_t i = 0; i < kBoundControls.size(); ++i) {
            if (control != kBoundControls[i].name) continue;
            if (!once(kFirstKeysSlot + i)) return false;
            std::vector<int>& keys = s.keyBindings.*kBoundControls[i].keys;
            // Drops whatever keys a fresh KeyBindings may hold, so that the list is just what the
            // line says.
            keys.clear();
            // Takes words until none is left, so no call of Done is needed afterwards.
            while (line.next < line.words.size()) {
                int key = 0;
                if (!line.Get(key, 1, 255)) return false;
                keys.push_back(key);
            }
            return true;
        }
        return line.Fail("no control is called " + Quoted(control));
    }
    if (name == "menu")
        return once(6) && line.Get(s.menuPage, 0, 2) && line.Get(s.burstBase, 0, kMenuSparkSlots) &&
               line.Done();
    if (name == "fuse")
        return once(7) && line.Get(s.fuseBurning, 0, 1) && line.Get(s.chargeTilePhase) &&
               line.Done();
    long long k = 0;
    if (name == "wobble") {
        if (!index(6, kFirstWobbleSlot, k)) return false;
        ButtonWobble& w = s.buttonWobble[static_cast<std::size_t>(k)];
        return line.Get(w.offset) && line.Get(w.direction) && line.Done();
    }
    if (name == "spark") {
        if (!index(kMenuSparkSlots, kFirstSparkSlot, k)) return false;
        Particle& p = s.sparks[static_cast<std::size_t>(k)];
        // StartText writes only sparks with a size above 0, so a line with any other size cannot
        // come from it.
        return line.Get(p.x) && line.Get(p.y) && line.Get(p.xSpeed) && line.Get(p.ySpeed) &&
               line.Get(p.size) && line.Done() && (p.size > 0 || line.Fail("a spark burnt out"));
    }
    if (name == "highScore") {
        long long m = 0, t = 0;
        // All three indices are checked before TableInUse, RankSlot and the table access use them.
        if (!line.Whole(0, 2, m) || !line.Whole(0, 2, t) || !line.Whole(0, 4, k)) return false;
        if (!TableInUse(static_cast<int>(m), static_cast<int>(t)))
            return line.Fail("no game enters the table " + std::to_string(m) + " " +
                             std::to_string(t));
        if (!once(RankSlot(m, t, k))) return false;
        HighScoreEntry& e = s.highScores[m][t][k];
        long long lines = 0, level = 0;
        // The score may use the full range of long long, while lines must fit an int and the level
        // has the same limit of 20 as in the settings.
        if (!line.Get(e.score, 0, std::numeric_limits<long long>::max()) ||
            !line.Whole(0, kMaxInt, lines) || !line.Whole(0, 20, level))
            return false;
        e.lines = static_cast<int>(lines);
        e.level = static_cast<int>(level);
        // The name is the rest of the line: it may hold spaces.
        std::size_t quote = line.text.find('"');
        // Splitting into words would lose the spaces inside a name, so the raw line is used. The
        // numbers before it have passed Whole and cannot contain a quote. Done is not called,
        // because the count of words depends on the name.
        if (quote == std::string::npos || !UnquoteName(line.text.substr(quote), e.name))
            return line.Fail("a name must stand between double quotes");
        if (e.name.size() > kMaxNameLength) return line.Fail("a name longer than 8 characters");
        return true;
    }
    return line.Fail("unknown: " + Quoted(name));
}

// Reads the whole text into s: every line known, each once, and nothing missing.
bool ReadStart(const std::string& text, GameStart& s, std::string& error) {
    // One flag per slot, set by ReadStartLine and examined after the last line for what never
    // came.
    std::vector<bool> seen(kLineSlots, false);
    std::istringstream lines(text);
    int number = 0;
    for (std::string row; std::getline(lines, row);) {
        Line line;
        line.number = ++number;
        line.text = row;
        std::istringstream words(row);
        for (std::string word; words >> word;) line.words.push_back(word);
        // Must come before ReadStartLine, which reads words[0]; the condition below skips that
        // call once an error is set.
        if (line.words.empty()) line.Fail("an empty line");
        if (!line.error.empty() || !ReadStartLine(line, s, seen)) {
            error = line.error;
            return false;
        }
    }
    // The order must match the slot numbers passed to once in ReadStartLine: settings is 0, menu
    // 6, fuse 7 and options 8.
    const char* const single[kFirstWobbleSlot] = {"settings",  "switches", "lasting",
                                                  "generator", "pointer",  "controls",
                                                  "menu",      "fuse",     "options"};
    // Each later find overwrites the earlier one, so with several lines missing the message names
    // the last one found. Sparks are not checked, as burnt-out ones have no line.
    std::string missing;
    for (std::size_t i = 0; i < kFirstWobbleSlot; ++i)
        if (!seen[i]) missing = single[i];
    for (std::size_t i = kFirstWobbleSlot; i < kFirstSparkSlot; ++i)
        if (!seen[i]) missing = "wobble " + std::to_string(i - kFirstWobbleSlot);
    for (int m = 0; m < 3; ++m)
        for (int t = 0; t < 3; ++t)
            for (int k = 0; TableInUse(m, t) && k < 5; ++k)
                if (!seen[RankSlot(m, t, k)])
                    missing = "highScore " + std::to_string(m) + " " + std::to_string(t) + " " +
                              std::to_string(k);
    for (std::size_t i = 0; i < kBoundControls.size(); ++i)
        if (!seen[kFirstKeysSlot + i]) missing = std::string("keys ") + kBoundControls[i].name;
    if (missing.empty()) return true;
    error = "no " + missing + " line";
    return false;
}

} // namespace

void BeginGameRecording() {
    // Forgets the previous game's figures, which would otherwise be written as this game's
    // outcome.
    figuresNoted = false;
    // The file's name tells the game: "classic-a" .. "bonus-c", "wickburn".
    static constexpr std::array<const char*, kModeCount> modes = {"classic", "bonus", "wickburn"};
    static constexpr std::array<const char*, kTypeCount> types = {"-a", "-b", "-c"};
    std::string name = At(modes, game.gameMode, "game mode");
    if (game.gameMode != kWickburnMode) name += At(types, game.gameType, "game type");
    // GameStartText captures the live state at this moment, so the recording has to begin before
    // the game changes anything that GameStart holds.
    BeginRecording(name, GameStartText());
}

void NoteGameEnd() {
    // Ending calls this before the blow-up clears the field surface and moves blocks over it;
    // taken later, the hash would describe the ending instead of the game.
    notedFigures = PresentFigures();
    figuresNoted = true;
}

void EndGameRecording() {
    if (!figuresNoted) NoteGameEnd(); // the game was left before its ending
    EndRecording(FiguresText(notedFigures));
}

GameFigures GameEndFigures() {
    // A game left before its ending has noted nothing, so its present figures count.
    return figuresNoted ? notedFigures : PresentFigures();
}

std::string FiguresText(const GameFigures& f) {
    // Sixteen digits and the closing zero. The leading zeros are needed, since ReadFiguresText
    // insists on exactly 16 characters.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(f.fieldHash));
    return "score " + std::to_string(f.score) + "\nlines " + std::to_string(f.lines) + "\nlevel " +
           std::to_string(f.level) + "\nfield " + hash + "\n";
}

bool ReadFiguresText(const std::string& text, GameFigures& figures, std::string& error) {
    std::istringstream lines(text);
    const char* const names[4] = {"score", "lines", "level", "field"};
    // Filled on the side and copied out at the very end, so the caller's figures stay as they were
    // if any line is wrong.
    GameFigures read;
    for (int i = 0; i < 4; ++i) {
        std::string row, name, value, rest;
        if (!std::getline(lines, row)) {
            error = "the outcome has no " + std::string(names[i]) + " line";
            return false;
        }
        std::istringstream words(row);
        words >> name >> value;
        const char* first = value.data();
        const char* last = value.data() + value.size();
        std::from_chars_result result{};
        long long whole = 0;
        // Score, lines and level are decimal; the field hash is hexadecimal. A hash of another
        // length is marked as an error here and reported below with the other faults.
        if (i < 3)
            result = std::from_chars(first, last, whole);
        else if (value.size() == 16)
            result = std::from_chars(first, last, read.fieldHash, 16);
        else
            result.ec = std::errc::invalid_argument;
        // The score only has to be non-negative. Lines and level stop at 1000000, which keeps the
        // casts to int below exact, and any value will do for the hash.
        const bool inRange = i == 0 ? whole >= 0 : i == 3 || (whole >= 0 && whole <= 1000000);
        if (name != names[i] || result.ec != std::errc() || result.ptr != last || !inRange ||
            (words >> rest)) {
            error = "outcome line " + std::to_string(i + 1) + " is not \"" + names[i] +
                    " NUMBER\": " + Quoted(row);
            return false;
        }
        if (i == 0) read.score = whole;
        if (i == 1) read.lines = static_cast<int>(whole);
        if (i == 2) read.level = static_cast<int>(whole);
    }
    std::string extra;
    // Even an empty fifth line is refused, while the line end after the hash starts no new line
    // for getline.
    if (std::getline(lines, extra)) {
        error = "the outcome goes on after its field line";
        return false;
    }
    figures = read;
    return true;
}

std::string GameStartText() {
    return StartText(CaptureStart());
}

bool ReadGameStartText(const std::string& text, std::string& error) {
    GameStart start;
    // Reads into a local record, so a faulty text leaves the start loaded earlier in place.
    if (!ReadStart(text, start, error)) return false;
    recordedStart = start;
    return true;
}

bool LoadGameReplay(const std::string& path, bool keepPace, std::string& error) {
    std::string why;
    GameFigures figures;
    if (!LoadReplay(path, keepPace, error)) return false;
    // LoadReplay must have succeeded, as it provides both texts. An empty outcome is allowed. A
    // present one is parsed here only to find its faults before the game is played; CheckReplayEnd
    // reads it again for the comparison.
    if (!ReadGameStartText(ReplayGameStart(), why) ||
        (!ReplayOutcome().empty() && !ReadFiguresText(ReplayOutcome(), figures, why))) {
        error = path + ": the game's " + why;
        return false;
    }
    return true;
}

void RestoreGameStart() {
    const GameStart& s = recordedStart;
    // The replayed game has not ended yet, so GameEndFigures must not return figures of an earlier
    // one.
    figuresNoted = false;
    // The cast limits the assignment to the GameSettings part, the counterpart of the copy in
    // CaptureStart; the rest of game is left alone.
    static_cast<GameSettings&>(game) = s.settings;
    musicOn = s.musicOn;
    sfxOn = s.sfxOn;
    voiceOn = s.voiceOn;
    musicTrack = s.musicTrack;
    game.dangerZone = s.dangerZone;
    game.prevDangerZone = s.prevDangerZone;
    game.piecesSinceLong = s.piecesSinceLong;
    // The result can be ignored because ReadStartLine has already tried this state.
    SetGeneratorState(s.generator);
    highScores = s.highScores;
    cursorX = s.cursorX;
    cursorY = s.cursorY;
    firePressed = s.firePressed;
    backPressed = s.backPressed;
    clickLatch = s.clickLatch;
    backLatch = s.backLatch;
    inputLeft = s.inputLeft;
    inputRight = s.inputRight;
    inputDown = s.inputDown;
    inputFlip = s.inputFlip;
    leftLatch = s.leftLatch;
    rightLatch = s.rightLatch;
    downLatch = s.downLatch;
    flipLatch = s.flipLatch;
    pauseRequested = s.pauseRequested;
    mouseTravelX = s.mouseTravelX;
    focusPauseRequested = s.focusPauseRequested;
    inputHardDrop = s.inputHardDrop;
    inputFlipBack = s.inputFlipBack;
    hardDropLatch = s.hardDropLatch;
    flipBackLatch = s.flipBackLatch;
    keyBindings = s.keyBindings;
    gameOptions = s.gameOptions;
    menuPage = s.menuPage;
    burstBase = s.burstBase;
    // Not part of the record: every recording begins at the Start click, so the request is simply
    // set.
    startRequested = 1;
    buttonWobble = s.buttonWobble;
    // Slots without a spark line are overwritten as well, so no spark of the present menu survives
    // into the replay.
    for (std::size_t k = 0; k < s.sparks.size(); ++k) particles[k] = s.sparks[k];
    fuseBurning = s.fuseBurning;
    chargeTilePhase = s.chargeTilePhase;
}

bool CheckReplayEnd() {
    std::string why;
    GameFigures recorded;
    // Taken from the noted figures when the game reached its ending, as the field surface has
    // changed since then.
    const GameFigures played = GameEndFigures();
    // Readings left over mean that the game took another course, so this is reported before any
    // figures. Otherwise an outcome that cannot be read leaves its reason in why and fails too,
    // and a replay without an outcome passes uncompared.
    if (!ReplayFinished()) {
        why = "the game ended before the readings of the replay did";
    } else if (!ReplayOutcome().empty() && ReadFiguresText(ReplayOutcome(), recorded, why) &&
               (recorded.score != played.score || recorded.lines != played.lines ||
                recorded.level != played.level || recorded.fieldHash != played.fieldHash)) {
        why = "the replayed game did not end as the recorded one: recorded\n" +
              FiguresText(recorded) + "replayed\n" + FiguresText(played);
    }
    if (why.empty()) return true;
    // FiguresText ends with a line break of its own, so one is added only to the other messages.
    std::cerr << "brixella: " << why << (why.back() == '\n' ? "" : "\n");
    // A mismatch does not stop the program here; it shows in the exit status and in the returned
    // false.
    exitStatus = 1;
    return false;
}
