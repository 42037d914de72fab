// brixella-headless: runs the real program flow from Form_Load with a virtual clock, a seeded
// generator and scripted input, between frames executing the commands of a scenario script and
// checking its expectations. The command language is described in docs/scenarios.md.
#include "app/main_flow.h"
#include "field/charges.h"
#include "field/fuse_field.h"
#include "field/game_state.h"
#include "fuse/detonation.h"
#include "menus/game_record.h"
#include "menus/high_scores.h"
#include "menus/menu_layout.h"
#include "menus/menu_state.h"
#include "platform/command_line.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/music.h"
#include "platform/program.h"
#include "platform/replay.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "platform/sound.h"
#include "platform/startup.h"
#include "platform/user_folder.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/sounds.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Drives the game from a scenario script. main registers the script's names for values, keys and
// areas, ReadScript turns the file into a list of Commands, and RunCommands works through the list
// until a frames or until command hands control back to the program. From then on OnFrame, the
// frame hook, counts the wait down and resumes the list where it stopped. Expectations add to
// shared pass and fail counters, from which OnTerminate picks the exit status. With --replay none
// of this runs: PlayReplay loads a recording and OnReplayEnd prints its figures.
struct Command {
    int line = 0;
    std::vector<std::string> words;
};

// Exit statuses of the runner.
constexpr int kAllHeld = 0, kExpectationFailed = 1, kScriptError = 2, kFatalPath = 3,
              kUntilRanOut = 4;

std::string scriptName;
// --shots: folder put before the paths of shot commands; empty leaves them as written
std::string shotsDir;
std::string audioFile;  // --audio: where the mixed output of the run is written
std::string recordFile; // --record: where each game of the run is recorded
std::vector<Command> commands;
// Index of the command to run next; RunCommands advances it before running a command, so a wait
// resumes after itself.
std::size_t nextCommand = 0;
// Frames a frames command still waits for; 0 when none is pending.
long long waitFrames = 0;
// Screen an until command waits for, empty when none is pending; untilLeft counts the frames it
// may still take.
std::string untilScreen;
long long untilLeft = 0;
int passed = 0, failed = 0;
// Set by the first OnFrame; seed and setting are refused from then on.
bool started = false;
std::filesystem::path ownSettingsFolder; // the script's own settings store, once it sets one

// Getters rather than values, so that each expect reads what the program holds at that moment.
std::map<std::string, std::function<double()>> namedValues;
std::map<std::string, int> keyNames;

// An area of the menu layout that click-area and pointer-area point into, alone or as one of a
// row taken by index (buttons by mode, type or difficulty, slider values, the keyboard's glyphs).
struct NamedArea {
    int indices = 0; // 0: the name stands alone; otherwise it takes an index 0 .. indices - 1
    // Gives the point for an index; an area without indices ignores the argument.
    std::function<std::pair<int, int>(int)> point;
};
std::map<std::string, NamedArea> areaNames;

// Ends the process, so code after a call to it or to ScriptError never runs; Number, Real and Key
// rely on that to have a usable value or iterator afterwards.
[[noreturn]] void Finish(int status) {
    if (!ownSettingsFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(ownSettingsFolder, ignored);
    }
    if (!audioFile.empty()) {
        std::string error;
        if (!headless::WriteCapturedAudio(audioFile, error)) {
            std::cerr << error << "\n";
            // A failure to write the audio only replaces success, so a failed expectation or a
            // fatal end keeps its own status.
            if (status == kAllHeld) status = kScriptError;
        }
        // With the name cleared, another call of Finish would not write the file again.
        audioFile.clear();
    }
    if (!recordFile.empty()) std::cout << FiguresText(GameEndFigures());
    std::cout << passed << " passed, " << failed << " failed" << std::endl;
    std::exit(status);
}

[[noreturn]] void ScriptError(const Command& command, const std::string& message) {
    std::cerr << scriptName << ":" << command.line << ": " << message << "\n";
    Finish(kScriptError);
}

void AddValue(const std::string& name, std::function<double()> get) {
    namedValues[name] = std::move(get);
}

// A variable that lives as long as the program, read as a number (a boolean as 1 or 0).
template <class T> void AddVariable(const std::string& name, const T& variable) {
    AddValue(name, [&variable] { return static_cast<double>(variable); });
}

// Names the elements name[0], name[1] and so on. The table has to stay in place for the rest of
// the run, as the getters keep references to its elements.
template <class T, std::size_t N> void AddTable(const std::string& name, std::array<T, N>& table) {
    for (std::size_t i = 0; i < N; ++i) AddVariable(name + "[" + std::to_string(i) + "]", table[i]);
}

void RegisterNamedValues() {
    GameState& g = game;
// The name in scripts is the field's own spelling: VALUE(score) registers g.score as "score".
// Renaming a field therefore breaks the scripts that expect the old name.
#define VALUE(field) AddVariable(#field, g.field)
    VALUE(gameMode);
    VALUE(gameType);
    VALUE(level);
    VALUE(height);
    VALUE(transparency);
    VALUE(typeCDifficulty);
    VALUE(pieceKindCount);
    VALUE(currentPiece);
    VALUE(currentRotation);
    VALUE(currentFuse);
    VALUE(pieceX);
    VALUE(pieceY);
    VALUE(nextPiece);
    VALUE(nextFuse);
    VALUE(piecesSinceLong);
    VALUE(score);
    VALUE(displayedScore);
    VALUE(lines);
    VALUE(displayedLines);
    VALUE(lastClearPoints);
    VALUE(linesThisCheck);
    VALUE(levelUpPending);
    VALUE(softDropPoints);
    VALUE(bombX);
    VALUE(bombY);
    VALUE(bombHidden);
    VALUE(bombBlinkPhase);
    VALUE(bombSparkIndex);
    VALUE(typeCClearCount);
    VALUE(leaveRequested);
    VALUE(flipActivated);
    VALUE(pieceAlive);
    VALUE(dangerZone);
    VALUE(prevDangerZone);
    VALUE(nextFallTime);
    VALUE(leftRepeatAt);
    VALUE(rightRepeatAt);
    VALUE(fieldHidden);
    VALUE(quakeAnimPhase);
    VALUE(clearAnimPhase);
    VALUE(bannerGrow);
    VALUE(bannerHold);
    VALUE(bannerX);
    VALUE(bannerY);
    VALUE(bannerW);
    VALUE(bannerH);
    VALUE(sparkCount);
    VALUE(sparkSlot);
    VALUE(frameX);
    VALUE(frameY);
    VALUE(frameWidth);
    VALUE(frameHeight);
#undef VALUE
    AddVariable("nextPiecePos.x", g.nextPiecePos.x);
    AddVariable("nextPiecePos.y", g.nextPiecePos.y);
    AddTable("pieceStats", g.pieceStats);
    AddTable("clearedRowTop", g.clearedRowTop);
    AddTable("fallDelayTable", g.fallDelayTable);
    AddTable("bombHalfCleared", g.bombHalfCleared);
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k < 5; ++k) {
            std::string base = "pieceCells[" + std::to_string(q) + "][" + std::to_string(k) + "]";
            AddVariable(base + ".x", g.pieceCells[q][k].x);
            AddVariable(base + ".y", g.pieceCells[q][k].y);
        }
    for (std::size_t i = 0; i < g.bombSparkles.size(); ++i) {
        std::string base = "bombSparkles[" + std::to_string(i) + "]";
        AddVariable(base + ".x", g.bombSparkles[i].x);
        AddVariable(base + ".y", g.bombSparkles[i].y);
        AddVariable(base + ".size", g.bombSparkles[i].size);
        AddVariable(base + ".sizeChange", g.bombSparkles[i].sizeChange);
    }
    // Takes the list by reference because the getters refer to its elements; a copy would leave
    // them dangling. The number of names is fixed by the list's size at registration.
    auto addSparks = [](const std::string& name, auto& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string base = name + "[" + std::to_string(i) + "]";
            AddVariable(base + ".x", list[i].x);
            AddVariable(base + ".y", list[i].y);
            AddVariable(base + ".xSpeed", list[i].xSpeed);
            AddVariable(base + ".ySpeed", list[i].ySpeed);
            AddVariable(base + ".size", list[i].size);
            AddVariable(base + ".picture", list[i].picture);
        }
    };
    addSparks("bombSparkList", g.bombSparkList);
    addSparks("arrowSparkList", g.arrowSparkList);
    AddVariable("chargeCount", chargeCount);
    for (std::size_t i = 0; i < chargeCells.size(); ++i) {
        const std::string base = "chargeCells[" + std::to_string(i) + "]";
        AddVariable(base + ".x", chargeCells[i].x);
        AddVariable(base + ".y", chargeCells[i].y);
    }
    AddVariable("fuseBurning", fuseBurning);
    AddVariable("chargeTilePhase", chargeTilePhase);
    AddVariable("burnFrontCount", burnFrontCount);
    AddVariable("ignitedCount", ignitedCount);
    AddVariable("burntCellCount", burntCellCount);

    // Program, devices, menus, sound and music settings. Booleans read 1 (true) and 0 (false).
    AddVariable("programRunning", programRunning);
    AddVariable("exitStatus", exitStatus);
    AddVariable("loadCount", loadCount);
    // Values that come from a call, not from a variable, go through AddValue with a getter that
    // makes the call at each read.
    AddValue("frames", [] { return static_cast<double>(headless::FrameCount()); });
    AddValue("messages", [] { return static_cast<double>(headless::Messages().size()); });
    AddValue("beeps", [] { return headless::BeepCount(); });
    AddTable("keyState", keyState);
    AddVariable("mouseTravelX", mouseTravelX);
    AddVariable("joystickAbsent", joystickAbsent);
    AddVariable("inputLeft", inputLeft);
    AddVariable("inputRight", inputRight);
    AddVariable("inputDown", inputDown);
    AddVariable("inputFlip", inputFlip);
    AddVariable("leftLatch", leftLatch);
    AddVariable("rightLatch", rightLatch);
    AddVariable("downLatch", downLatch);
    AddVariable("flipLatch", flipLatch);
    AddVariable("pauseRequested", pauseRequested);
    AddVariable("focusPauseRequested", focusPauseRequested);
    AddValue("mouseCaptured", [] { return headless::MouseCaptured() ? 1.0 : 0.0; });
    AddVariable("menuPage", menuPage);
    AddVariable("cursorX", cursorX);
    AddVariable("cursorY", cursorY);
    AddVariable("firePressed", firePressed);
    AddVariable("backPressed", backPressed);
    AddVariable("clickLatch", clickLatch);
    AddVariable("backLatch", backLatch);
    AddVariable("startRequested", startRequested);
    AddVariable("burstBase", burstBase);
    AddVariable("selectedGlyph", selectedGlyph);
    AddValue("entryNameLength", [] { return static_cast<double>(entryName.size()); });
    // 3 x 3 x 5 entries with four names each make 180 names, such as highScores[0][2][4].score. An
    // entry's name is text, so only its length can be expected.
    for (int m = 0; m < 3; ++m)
        for (int t = 0; t < 3; ++t)
            for (int k = 0; k < 5; ++k) {
                const std::string base = "highScores[" + std::to_string(m) + "][" +
                                         std::to_string(t) + "][" + std::to_string(k) + "]";
                AddVariable(base + ".score", highScores[m][t][k].score);
                AddVariable(base + ".lines", highScores[m][t][k].lines);
                AddVariable(base + ".level", highScores[m][t][k].level);
                // The indices are captured by value, since the loop variables are gone when the
                // getter runs.
                AddValue(base + ".nameLength", [m, t, k] {
                    return static_cast<double>(highScores[m][t][k].name.size());
                });
            }
    AddVariable("musicOn", musicOn);
    AddVariable("sfxOn", sfxOn);
    AddVariable("voiceOn", voiceOn);
    AddVariable("musicTrack", musicTrack);
    AddVariable("musicVolume", musicVolume);
    // What the audio layer did: the last sound started and how many, the track playing now
    // (-1 for none; not the menu's musicTrack) and the tempo, the level of the last second.
    AddValue("lastSound", [] { return LastSoundStarted(); });
    AddValue("soundsStarted", [] { return static_cast<double>(SoundsStarted()); });
    AddValue("musicPlaying", [] { return MusicTrackPlaying(); });
    AddValue("musicTempo", [] { return MusicTempoPercent(); });
    AddValue("audioRms", [] { return headless::AudioLevelDb(false); });
    AddValue("audioPeak", [] { return headless::AudioLevelDb(true); });
}

void RegisterKeyNames() {
    keyNames = {{"ESC", kKeyEscape},
                {"F1", kKeyF1},
                {"F10", kKeyF10},
                {"UP", kKeyUp},
                {"DOWN", kKeyDown},
                {"LEFT", kKeyLeft},
                {"RIGHT", kKeyRight},
                {"MINUS", kKeyMinus},
                {"EQUALS", kKeyEquals},
                {"SLASH", kKeySlash},
                {"SEMICOLON", kKeySemicolon},
                {"APOSTROPHE", kKeyApostrophe},
                {"PERIOD", kKeyPeriod},
                {"SPACE", kKeySpace},
                {"BACKSPACE", kKeyBackspace},
                {"RETURN", kKeyReturn},
                {"LSHIFT", kKeyLeftShift},
                {"RSHIFT", kKeyRightShift}};
    // Each loop counts on the codes of a letter row following one another: W is kKeyQ + 1 and P,
    // the tenth, is kKeyQ + 9.
    const char* letters = "QWERTYUIOP";
    for (int i = 0; i < 10; ++i) keyNames[std::string(1, letters[i])] = kKeyQ + i;
    letters = "ASDFGHJKL";
    for (int i = 0; i < 9; ++i) keyNames[std::string(1, letters[i])] = kKeyA + i;
    letters = "ZXCVBNM";
    for (int i = 0; i < 7; ++i) keyNames[std::string(1, letters[i])] = kKeyZ + i;
    // "3" becomes kKey1 + 2; the loop covers 1 to 9 only, so "0" is added on its own.
    for (int i = 1; i <= 9; ++i) keyNames[std::to_string(i)] = kKey1 + i - 1;
    keyNames["0"] = kKey0;
}

// The point click-area aims at: the middle of the area, rounded down; on a slider the middle of
// the value's step.
std::pair<int, int> Middle(const Area& a) {
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
}

void RegisterAreaNames() {
    auto single = [](const std::string& name, const Area& area) {
        areaNames[name] = {0, [area](int) { return Middle(area); }};
    };
    // row keeps a reference to the array, so it may only be given arrays that live as long as the
    // program; single and slider keep a copy of their Area.
    auto row = [](const std::string& name, const std::array<Area, 3>& areas) {
        areaNames[name] = {3,
                           [&areas](int i) { return Middle(areas[static_cast<std::size_t>(i)]); }};
    };
    // Takes the values 0 to 9: x comes from SliderValueX for the value, y from the middle of the
    // whole slider.
    auto slider = [](const std::string& name, const Area& area) {
        areaNames[name] = {10, [area](int v) {
                               return std::pair{SliderValueX(v), Middle(area).second};
                           }};
    };
    single("menu-tab", kMenuTabArea);
    single("high-tab", kHighTabArea);
    single("help-tab", kHelpTabArea);
    single("exit-tab", kExitTabArea);
    row("mode", kModeAreas);
    row("type", kTypeAreas);
    row("difficulty", kDifficultyAreas);
    slider("level-slider", kLevelSliderArea);
    slider("height-slider", kHeightSliderArea);
    slider("transparency-slider", kTransparencySliderArea);
    single("music-box", kMusicBoxArea);
    single("sound-fx-box", kSoundFxBoxArea);
    single("voice-box", kVoiceBoxArea);
    single("track-down", kTrackDownArea);
    single("track-up", kTrackUpArea);
    single("start", kStartArea);
    areaNames["glyph"] = {kGlyphCount, [](int glyph) { return Middle(GlyphArea(glyph)); }};
}

long long Number(const Command& command, std::size_t index) {
    if (index >= command.words.size()) ScriptError(command, "missing argument");
    const std::string& word = command.words[index];
    try {
        std::size_t used = 0;
        // Base 0 lets the prefix choose the base: 0x10 is 16 and 010 is 8.
        long long value = std::stoll(word, &used, 0);
        // stoll stops at the first character it cannot use, so "12x" would pass as 12 without this
        // check. The exception, like those for no digits or overflow, ends in the script error
        // below.
        if (used != word.size()) throw std::invalid_argument(word);
        return value;
    } catch (const std::exception&) {
        ScriptError(command, "not a whole number: " + word);
    }
}

double Real(const Command& command, std::size_t index) {
    if (index >= command.words.size()) ScriptError(command, "missing argument");
    const std::string& word = command.words[index];
    try {
        std::size_t used = 0;
        // stod also takes forms such as 1e3 and inf.
        double value = std::stod(word, &used);
        if (used != word.size()) throw std::invalid_argument(word);
        return value;
    } catch (const std::exception&) {
        ScriptError(command, "not a number: " + word);
    }
}

int Key(const Command& command, std::size_t index) {
    if (index >= command.words.size()) ScriptError(command, "missing key");
    // Names are matched exactly, so "a" is not the A key.
    auto found = keyNames.find(command.words[index]);
    if (found == keyNames.end()) ScriptError(command, "unknown key " + command.words[index]);
    return found->second;
}

void ExpectArguments(const Command& command, std::size_t least, std::size_t most) {
    // The command word itself is not counted. It is always there, as ReadScript drops lines
    // without words, so the subtraction cannot wrap.
    std::size_t n = command.words.size() - 1;
    if (n < least || n > most) ScriptError(command, "wrong number of arguments");
}

// click-area and pointer-area: NAME [INDEX] becomes the pointer-to step of the area's point.
std::vector<std::string> PointToArea(const Command& command) {
    // Runs while the script is read, so a wrong area name or index ends the run before the program
    // starts. The area table has to be filled by then.
    ExpectArguments(command, 1, 2);
    auto found = areaNames.find(command.words[1]);
    if (found == areaNames.end()) {
        std::string known;
        for (const auto& [name, area] : areaNames)
            known +=
                " " + name + (area.indices > 0 ? " 0.." + std::to_string(area.indices - 1) : "");
        ScriptError(command, "unknown area " + command.words[1] + "; the areas are" + known);
    }
    const NamedArea& area = found->second;
    int index = 0;
    if (area.indices > 0) {
        // A missing index counts as -1 and so fails the range check with the same message as one
        // out of range.
        const long long n = command.words.size() > 2 ? Number(command, 2) : -1;
        if (n < 0 || n >= area.indices)
            ScriptError(command, "area " + command.words[1] + " takes an index 0.." +
                                     std::to_string(area.indices - 1));
        index = static_cast<int>(n);
    } else if (command.words.size() > 2) {
        ScriptError(command, "area " + command.words[1] + " takes no index");
    }
    const auto [x, y] = area.point(index);
    return {"pointer-to", std::to_string(x), std::to_string(y)};
}

// Compares doubles exactly, without a tolerance. An operator outside these six clears known and
// leaves the error message to Expect, which has the command's line.
bool Compare(double actual, const std::string& op, double wanted, bool& known) {
    known = true;
    if (op == "==") return actual == wanted;
    if (op == "!=") return actual != wanted;
    if (op == "<") return actual < wanted;
    if (op == "<=") return actual <= wanted;
    if (op == ">") return actual > wanted;
    if (op == ">=") return actual >= wanted;
    known = false;
    return false;
}

std::string Show(double v) {
    std::ostringstream text;
    // The default precision of 6 would print 1234567 as 1.23457e+06.
    text.precision(15);
    text << v;
    return text.str();
}

// A failed expectation is counted and printed, but the script goes on, so one run can report
// several.
void Report(const Command& command, bool held, const std::string& name, const std::string& wanted,
            const std::string& actual) {
    if (held) {
        ++passed;
        return;
    }
    ++failed;
    std::cout << scriptName << ":" << command.line << ": expect " << name << " " << wanted
              << " failed: actual " << actual << std::endl;
}

void Expect(const Command& command) {
    ExpectArguments(command, 3, 3);
    const std::string& name = command.words[1];
    const std::string& op = command.words[2];
    if (name == "screen") {
        if (op != "==" && op != "!=") ScriptError(command, "screen compares with == or != only");
        std::string actual = CurrentScreen();
        // Equality is tested once and compared with the sense of the operator: for "!=" with equal
        // names, true == false gives not held.
        bool held = (actual == command.words[3]) == (op == "==");
        Report(command, held, name, op + " " + command.words[3], actual);
        return;
    }
    auto found = namedValues.find(name);
    if (found == namedValues.end()) ScriptError(command, "unknown name " + name);
    double wanted = Real(command, 3);
    double actual = found->second();
    bool known = false;
    bool held = Compare(actual, op, wanted, known);
    if (!known) ScriptError(command, "unknown comparison " + op);
    Report(command, held, name, op + " " + command.words[3], Show(actual));
}

void ExpectPixel(const Command& command) {
    ExpectArguments(command, 4, 4);
    const std::string& where = command.words[1];
    if (where != "screen" && where != "field")
        ScriptError(command, "expect-pixel takes screen or field");
    const Surface& surface = where == "screen" ? primarySurface : fieldSurfaces[0];
    // The wanted colour may be written in hexadecimal with 0x, but a failure shows the actual one
    // in decimal.
    long long x = Number(command, 2), y = Number(command, 3), wanted = Number(command, 4);
    // pixelColour is saved and put back around the read, so that the check leaves the program's
    // value unchanged.
    std::uint32_t saved = pixelColour;
    long long actual = ReadPixel(surface, static_cast<double>(x), static_cast<double>(y));
    pixelColour = saved;
    Report(command, actual == wanted,
           "pixel " + where + " " + std::to_string(x) + " " + std::to_string(y),
           "== " + command.words[4], std::to_string(actual));
}

// Paints one row of 13 cells, 20 pixels each, straight onto the field surface: row 3, cell 5
// covers x 100 to 119 and y 60 to 79. A '.' blanks the cell with 0, a '#' draws a block.
void FieldRow(const Command& command) {
    ExpectArguments(command, 2, 2);
    long long row = Number(command, 1);
    const std::string& pattern = command.words[2];
    if (row < 0 || row > 20) ScriptError(command, "row must be 0..20");
    if (pattern.size() != 13) ScriptError(command, "pattern must have 13 characters");
    Surface& field = fieldSurfaces[0];
    // 13 cells of 20 pixels are 260; any other width is taken to mean that the field surface has
    // not been made.
    if (field.width != 260) ScriptError(command, "the field does not exist yet");
    const Surface& tile = cellTiles[0];
    // The tile counts as loaded if it is 20 wide and its middle pixel is not 0; otherwise the
    // block is drawn below as a grey square with a darker edge of one pixel.
    const bool tileReady = tile.width == 20 && ReadPixel(tile, 10, 10) != 0;
    const int y = static_cast<int>(row) * 20;
    for (int c = 0; c < 13; ++c) {
        const int x = c * 20;
        char cell = pattern[static_cast<std::size_t>(c)];
        if (cell == '.') {
            BltColorFill(field, {x, y, x + 20, y + 20}, 0);
        } else if (cell == '#') {
            if (tileReady) {
                BltOpaque(field, x, y, 20, 20, tile, 0, 0, 20, 20);
            } else {
                BltColorFill(field, {x, y, x + 20, y + 20}, RawFromRGB(RGB(96, 96, 96)));
                BltColorFill(field, {x + 1, y + 1, x + 19, y + 19}, RawFromRGB(RGB(150, 150, 150)));
            }
        } else {
            ScriptError(command, "pattern characters are . and #");
        }
    }
}

// Line N (1-based) of a file of the user's folder (the program folder, or the per-user folder of
// an installed one), compared as text with the rest of the command's words joined by single
// spaces.
void ExpectLine(const Command& command) {
    if (command.words.size() < 4) ScriptError(command, "expect-line FILE N TEXT");
    const std::string& relative = command.words[1];
    long long wantedLine = Number(command, 2);
    std::string wanted = command.words[3];
    // ReadScript split the line at blanks, so runs of spaces in the script arrive as one space and
    // only a file line with single spaces can match.
    for (std::size_t i = 4; i < command.words.size(); ++i) wanted += " " + command.words[i];
    const std::string path = UserDataPath("\\" + relative);
    std::ifstream file(path, std::ios::binary);
    // An unreadable file or a line beyond the end goes into the report as the actual text, so it
    // counts as a failed expectation and not as a script error.
    std::string actual = "(no such line)";
    if (!file) {
        actual = "(cannot read " + path + ")";
    } else {
        std::string text;
        for (long long line = 1; std::getline(file, text); ++line)
            if (line == wantedLine) {
                // The file is read in binary mode, so a line that ends in CR LF still carries its
                // CR here.
                if (!text.empty() && text.back() == '\r') text.pop_back();
                actual = text;
                break;
            }
    }
    Report(command, actual == wanted, "line " + command.words[2] + " of " + relative,
           "== " + wanted, actual);
}

void Shot(const Command& command) {
    ExpectArguments(command, 1, 1);
    std::string path = command.words[1];
    // With --shots out, "shot a.png" writes out/a.png.
    if (!shotsDir.empty()) path = shotsDir + "/" + path;
    std::string error;
    if (!SavePng(primarySurface, path, error)) ScriptError(command, error);
}

// setting SECTION KEY VALUE: the value (the remaining words joined by single spaces) goes into a
// settings store of the script's own, a copy of the one the run was given, so that a script never
// changes a player's file.
void Setting(const Command& command) {
    if (started) ScriptError(command, "setting only before the first frame");
    if (command.words.size() < 4) ScriptError(command, "setting SECTION KEY VALUE");
    // The first setting command makes the store and later ones add to it; Finish removes the
    // folder.
    if (ownSettingsFolder.empty()) {
        // The process number in the name keeps apart runs that go on at the same time.
        ownSettingsFolder = std::filesystem::temp_directory_path() /
                            ("brixella-headless-settings-" + std::to_string(::getpid()));
        std::error_code error;
        // A folder left by an earlier process with the same number would bring its settings along.
        std::filesystem::remove_all(ownSettingsFolder, error);
        std::filesystem::create_directories(ownSettingsFolder / "brixella", error);
        // Has to be asked before XDG_CONFIG_HOME points to the new folder, or it would no longer
        // name the store the run was given.
        const std::string given = SettingsStorePath();
        if (!given.empty() && std::filesystem::exists(given))
            std::filesystem::copy_file(given, ownSettingsFolder / "brixella" / "settings.ini",
                                       error);
        if (error) ScriptError(command, "cannot make a settings store: " + error.message());
        ::setenv("XDG_CONFIG_HOME", ownSettingsFolder.c_str(), 1);
    }
    std::string value = command.words[3];
    for (std::size_t i = 4; i < command.words.size(); ++i) value += " " + command.words[i];
    std::string error;
    if (!StoreSetting(command.words[1], command.words[2], value, error))
        ScriptError(command, error);
}

// Runs commands until one of them needs frames to pass, or the script ends.
void RunCommands() {
    while (nextCommand < commands.size()) {
        const Command& command = commands[nextCommand++];
        const std::string& op = command.words[0];
        if (op == "seed") {
            // The commands ahead of the first wait run before Form_Load, so that is the place for
            // seed and setting: the program then starts with both in effect.
            if (started) ScriptError(command, "seed only before the first frame");
            ExpectArguments(command, 1, 1);
            headless::SetSeed(static_cast<std::uint64_t>(Number(command, 1)));
        } else if (op == "setting") {
            Setting(command);
        } else if (op == "frames") {
            ExpectArguments(command, 1, 1);
            waitFrames = Number(command, 1);
            if (waitFrames < 0) ScriptError(command, "frames must not be negative");
            // frames 0 does not wait; the next command runs at once.
            if (waitFrames > 0) return;
        } else if (op == "until") {
            ExpectArguments(command, 1, 2);
            untilScreen = command.words[1];
            untilLeft = command.words.size() > 2 ? Number(command, 2) : 36000;
            // If the wanted screen is already up, the script goes on within the same frame;
            // otherwise OnFrame watches for it, for 36000 frames unless the script gives a limit.
            if (untilScreen == CurrentScreen()) {
                untilScreen.clear();
                continue;
            }
            return;
        } else if (op == "press" || op == "release") {
            ExpectArguments(command, 1, 1);
            headless::SetKey(Key(command, 1), op == "press");
        } else if (op == "mouse") {
            ExpectArguments(command, 2, 2);
            headless::MoveMouse(static_cast<int>(Number(command, 1)),
                                static_cast<int>(Number(command, 2)));
        } else if (op == "pointer-to") { // also the first step of click
            ExpectArguments(command, 2, 2);
            // The mouse is moved by a difference, so the target is worked out against the cursor
            // as it is now: from 100 to 140 is a move of 40. That cannot be done while the script
            // is read.
            headless::MoveMouse(static_cast<int>(Number(command, 1)) - cursorX,
                                static_cast<int>(Number(command, 2)) - cursorY);
        } else if (op == "button" || op == "joybutton") {
            ExpectArguments(command, 2, 2);
            long long b = Number(command, 1);
            const std::string& state = command.words[2];
            if ((b != 1 && b != 2) || (state != "down" && state != "up"))
                ScriptError(command, op + " takes 1|2 down|up");
            if (op == "button")
                headless::SetMouseButton(static_cast<int>(b), state == "down");
            else
                headless::SetJoystickButton(static_cast<int>(b), state == "down");
        } else if (op == "joystick") {
            ExpectArguments(command, 1, 1);
            if (command.words[1] != "on" && command.words[1] != "off")
                ScriptError(command, "joystick on|off");
            headless::PlugJoystick(command.words[1] == "on");
        } else if (op == "lose-focus") {
            ExpectArguments(command, 0, 0);
            headless::LoseFocus();
        } else if (op == "stick") {
            ExpectArguments(command, 2, 2);
            long long x = Number(command, 1), y = Number(command, 2);
            if (x < -1000 || x > 1000 || y < -1000 || y > 1000)
                ScriptError(command, "stick values are -1000..1000");
            headless::SetStick(static_cast<int>(x), static_cast<int>(y));
        } else if (op == "shot") {
            Shot(command);
        } else if (op == "expect") {
            Expect(command);
        } else if (op == "expect-pixel") {
            ExpectPixel(command);
        } else if (op == "expect-line") {
            ExpectLine(command);
        } else if ((op == "field-row" || op == "next") && !recordFile.empty()) {
            // This branch has to stand before those of field-row and next, which would otherwise
            // run while a game is recorded.
            ScriptError(command, op + " changes the game behind its input, so a recorded game "
                                      "could not be played back");
        } else if (op == "field-row") {
            FieldRow(command);
        } else if (op == "next") {
            ExpectArguments(command, 1, 2);
            long long kind = Number(command, 1);
            long long fuse = command.words.size() > 2 ? Number(command, 2) : 0;
            if (kind < 0 || kind > 15 || fuse < 0 || fuse > 2)
                ScriptError(command, "next KIND 0..15 [FUSE 0..2]");
            // Several next commands queue up in the order of the script; the fuse is 0 if left
            // out.
            forcedNextPieces.push_back({static_cast<int>(kind), static_cast<int>(fuse)});
        } else {
            ScriptError(command, "unknown command " + op);
        }
    }
    // Reached only when the list is used up; a command that waits returns from inside the loop.
    ExitProgram();
}

void OnFrame() {
    started = true;
    // After "frames 2" the first frame lowers 2 to 1 and returns, the second reaches 0 and falls
    // through, so the script goes on in the second frame.
    if (waitFrames > 0 && --waitFrames > 0) return;
    if (!untilScreen.empty()) {
        // The screen is tested before the count, so arriving on the last allowed frame still
        // succeeds. With a limit of 3, the third frame on another screen ends the run.
        if (untilScreen != CurrentScreen()) {
            if (--untilLeft <= 0) {
                std::cout << scriptName << ": until " << untilScreen << " ran out (screen is "
                          << CurrentScreen() << ")" << std::endl;
                Finish(kUntilRanOut);
            }
            return;
        }
        untilScreen.clear();
    }
    RunCommands();
}

void OnTerminate(int status) {
    // A nonzero status with a message counts as a fatal end and takes precedence over failed
    // expectations; otherwise the counters alone decide.
    if (status != 0 && !headless::Messages().empty()) {
        const headless::Message& last = headless::Messages().back();
        std::cout << "program ended: " << last.title << ": " << last.text << std::endl;
        Finish(kFatalPath);
    }
    Finish(failed > 0 ? kExpectationFailed : kAllHeld);
}

// Where the comment of a line starts: a '#' that is the first character of the line (after
// blanks), or one that stands alone as a word. A '#' inside a word is part of it, as in the
// field-row patterns.
std::size_t CommentStart(const std::string& text) {
    // A comment at the start of a line needs no blank after the '#', so "#shot" is dropped whole.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first != std::string::npos && text[first] == '#') return first;
    // In "shot a.png # title" the '#' at position 11 stands alone and the cut comes there; in
    // "##..##" no '#' has a blank or line end on both sides, so the pattern stays.
    for (std::size_t i = text.find('#'); i != std::string::npos; i = text.find('#', i + 1)) {
        const bool startsWord = i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t';
        const bool endsWord = i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\t' ||
                              text[i + 1] == '\r';
        if (startsWord && endsWord) return i;
    }
    // Without a comment the caller erases from the end, which leaves the line as it is.
    return text.size();
}

// Reads the script; tap, click and the area commands become the primitive steps they stand for.
void ReadScript(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        std::cerr << "cannot read " << path << "\n";
        Finish(kScriptError);
    }
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
        text.erase(CommentStart(text));
        std::istringstream words(text);
        Command command;
        command.line = line;
        // The stream splits at any white space, so the CR of a CR LF line disappears too.
        for (std::string word; words >> word;) command.words.push_back(word);
        if (command.words.empty()) continue;
        const std::string op = command.words[0];
        // Each step carries the line of the command it came from, so later messages point to the
        // script's own line.
        auto step = [&](std::vector<std::string> words) {
            commands.push_back({line, std::move(words)});
        };
        if (op == "tap") {
            ExpectArguments(command, 1, 2);
            // Called only for its check: an unknown key stops the run here and not halfway
            // through. The calls of Number for click do the same.
            Key(command, 1);
            // "tap LEFT" becomes press LEFT, frames 2, release LEFT.
            std::string hold = command.words.size() > 2 ? command.words[2] : "2";
            step({"press", command.words[1]});
            step({"frames", hold});
            step({"release", command.words[1]});
        } else if (op == "pointer-area") {
            step(PointToArea(command));
        } else if (op == "click" || op == "click-area") {
            if (op == "click") {
                ExpectArguments(command, 2, 2);
                Number(command, 1);
                Number(command, 2);
                step({"pointer-to", command.words[1], command.words[2]});
            } else {
                step(PointToArea(command));
            }
            // Two frames down and two up; the second pair lets frames pass with the button
            // released before a following click presses it again.
            step({"button", "1", "down"});
            step({"frames", "2"});
            step({"button", "1", "up"});
            step({"frames", "2"});
        } else {
            // Other commands are kept as they are, and their arguments are checked only when they
            // run.
            commands.push_back(command);
        }
    }
}

// Filled by the handlers in kCommandLine; main reads them once ReadCommandLine has returned.
std::string script, programDir, replayFile;

// The options; the script is the one word that is no option.
const CommandLine kCommandLine = {
    "brixella-headless",
    "Runs Brixella from Form_Load without a window, driven by a scenario script, or plays back a\n"
    "replay; docs/scenarios.md describes both.",
    "",
    std::string("brixella-headless (Brixella ") + ProgramVersion() + ")\n",
    {
        {"program-dir", "DIR", "the program folder (default: the runner's own folder)",
         [](const char* dir) { programDir = dir; }},
        {"shots", "DIR", "where shot writes its pictures", [](const char* dir) { shotsDir = dir; }},
        {"audio", "FILE.wav", "write everything the run played",
         [](const char* file) { audioFile = file; }},
        {"record", "FILE", "record each game of the run into FILE",
         [](const char* file) { recordFile = file; }},
        {"replay", "FILE", "play a recorded game back and print its figures",
         [](const char* file) { replayFile = file; }},
    },
    "[SCRIPT]",
    [](const char* word) { script = word; },
};

// Returns the status instead of leaving through Finish: the script has not been read yet and there
// are no counts to print.
int Refuse(const std::string& complaint) {
    std::cerr << "brixella-headless: " << complaint
              << " (brixella-headless --help lists the options)\n";
    return kScriptError;
}

// The end of a replay: its figures, and whether it ended as the recorded game did.
void OnReplayEnd(int status) {
    std::cout << FiguresText(GameEndFigures()) << std::flush;
    if (ReplayOutcome().empty())
        std::cerr << "brixella-headless: the recording stops before its game ended (the program "
                     "was closed), so there are no figures to compare with\n";
    // A failed replay ends with 1 before the program's own status is looked at.
    if (!ReplayFailure().empty()) std::exit(1);
    if (status != 0 && !headless::Messages().empty()) {
        const headless::Message& last = headless::Messages().back();
        std::cout << "program ended: " << last.title << ": " << last.text << std::endl;
        std::exit(kFatalPath);
    }
    std::exit(status);
}

// --replay: the recorded game, without a window and as fast as it runs.
[[noreturn]] void PlayReplay(const std::string& path) {
    std::string error;
    if (!LoadGameReplay(path, false, error)) {
        std::cerr << "brixella-headless: cannot play the replay " << error << "\n";
        std::exit(1);
    }
    // Has to be set before Form_Load, which is not expected to come back here: the process ends in
    // OnReplayEnd.
    headless::SetTerminateHook(OnReplayEnd);
    Form_Load();
}

} // namespace

int main(int argc, char** argv) {
    ReadCommandLine(kCommandLine, argc, argv);
    if (!replayFile.empty()) {
        // A replay takes its game from the recording, so options that belong to a script run are
        // refused and not silently ignored.
        if (!script.empty() || !recordFile.empty() || !shotsDir.empty() || !audioFile.empty())
            return Refuse(
                "--replay plays a recording alone: no SCRIPT, --record, --shots or --audio");
        if (!programDir.empty()) SetProgramFolder(std::filesystem::absolute(programDir).string());
        PlayReplay(replayFile);
    }
    if (script.empty()) return Refuse("a SCRIPT to run, or --replay FILE");
    scriptName = script;
    // These tables have to be filled before ReadScript, which already looks up keys and areas for
    // tap, click-area and pointer-area.
    RegisterNamedValues();
    RegisterKeyNames();
    RegisterAreaNames();
    ReadScript(script);

    // Made absolute, so that the path no longer depends on the current folder.
    if (!programDir.empty()) SetProgramFolder(std::filesystem::absolute(programDir).string());
    // Shot itself does not create the folder, so it is made before the first command can run.
    if (!shotsDir.empty()) std::filesystem::create_directories(shotsDir);
    if (!audioFile.empty()) headless::CaptureAudio(true);
    if (!recordFile.empty()) RecordReplayTo(recordFile);
    // The hooks have to be in place before RunCommands: a script without a wait reaches
    // ExitProgram there already.
    headless::SetFrameHook(OnFrame);
    headless::SetTerminateHook(OnTerminate);
    // The commands up to the first one that needs a frame run before the program starts.
    RunCommands();
    Form_Load();
}
