// brixella-soak [--games N] [--seed S] [--verbose]: a random player on the headless driver. It runs
// the real program from Form_Load, starts complete games through the menu in every mode and type in
// turn, plays them with keys, mouse or pad (pauses and a pulled pad included; every other game with
// aim, the others at random), enters names, sits through the endings, and checks after every
// frame:
//  - no falling piece overlaps a settled block or the type-C bomb;
//  - the field picture and the game state agree: an empty cell is black all over (no remains of
//    a block), the bomb's square is empty, every listed Wickburn charge lies in the field;
//  - the score never falls, except when a Wickburn detonation fizzles (back to where it stood);
//  - the program never takes its fatal path;
// and, between games, that the memory in use stays flat after the first round of all seven
// (with --verbose a line for every game). Prints what it played; status 0 when
// every check held, 1 at the first that failed (with a picture of the screen), 2 for bad
// arguments.
#include "app/main_flow.h"
#include "field/charges.h"
#include "field/game_state.h"
#include "field/type_c_bomb.h"
#include "menus/menu_layout.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/graphics.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// --- the run -----------------------------------------------------------------------------------

long long gamesWanted = 14;
std::uint64_t seed = 1;
std::mt19937_64 rng;
fs::path work; // the program folder of the run and its settings store

// Modes and types in turn: Classic A, B, C, Bonus A, B, C, Wickburn.
constexpr std::array<std::pair<int, int>, 7> kCombos = {
    {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}};
enum class Device { Keys, Mouse, Pad };
const char* const kDeviceNames[] = {"keys", "mouse", "pad"};

long long gamesStarted = 0, gamesPlayed = 0;
long long gameFrames = 0, totalGameFrames = 0, piecesDealt = 0;
Device device = Device::Keys;
bool padPulled = false; // the last game pulls the pad once, and plugs it in again
std::string lastScreen;
std::int64_t lastScore = 0, scoreBeforeBurning = 0;
// The memory in use: the most after the first round of games (every mode and type once, which
// loads everything a game can load), and the most over the whole run.
long long rssBaseKb = 0, rssMaxKb = 0;
bool verbose = false; // a line for every game
// Screens entered, for the report: what the games went through.
std::map<std::string, long long> screensEntered;
// More than the slow growth of the first games (FluidSynth keeps the samples of every instrument
// a tune has used), far less than a leak over a long run. AddressSanitizer's shadow, red zones
// and quarantine swing by more.
#if defined(__SANITIZE_ADDRESS__)
constexpr long long kRssGrowthLimitKb = 48 * 1024;
#else
constexpr long long kRssGrowthLimitKb = 32 * 1024;
#endif
constexpr long long kRoundGames = 7;
constexpr long long kMaxFramesPerGame = 150000;

int Random(int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(rng);
}
bool Chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(rng) < p;
}

long long RssKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    return 0;
}

[[noreturn]] void Report(int status) {
    std::cout << "soak: seed " << seed << ", " << gamesPlayed << " games, " << totalGameFrames
              << " game frames (" << headless::FrameCount() << " in all), " << piecesDealt
              << " pieces, max RSS " << rssMaxKb / 1024 << " MB";
    if (gamesPlayed > kRoundGames)
        std::cout << " (" << (rssMaxKb - rssBaseKb) / 1024 << " MB over the first round's)";
    std::cout << std::endl;
    std::cout << "soak: entered";
    for (const char* name : {"pause", "joystick", "highscore", "lineclear", "bomb", "columnclear",
                             "columnfill", "singleclear", "singlefall", "earthquake", "detonation",
                             "burning", "aftermath", "rock", "fireworks", "rocket"})
        std::cout << " " << name << " " << screensEntered[name];
    std::cout << std::endl;
    std::error_code ignored;
    fs::remove_all(work, ignored);
    std::_Exit(status);
}

[[noreturn]] void Fail(const std::string& what) {
    const std::string shot = "soak-failure-" + std::to_string(seed) + ".png";
    std::string error;
    SavePng(primarySurface, shot, error);
    std::cout << "soak: FAILED at frame " << headless::FrameCount() << " (game " << gamesStarted
              << ", mode " << game.gameMode << " type " << game.gameType << ", "
              << kDeviceNames[static_cast<int>(device)] << ", screen " << CurrentScreen()
              << "): " << what << "; the screen is in " << shot << std::endl;
    Report(1);
}

// --- steps: what the player does next, one or more frames each ---------------------------------

// A step is called once a frame until it returns true.
std::deque<std::function<bool()>> steps;

void Wait(int frames) {
    auto left = std::make_shared<int>(frames);
    steps.push_back([left] { return --*left < 0; });
}

void Do(std::function<void()> action) {
    steps.push_back([action] {
        action();
        return true;
    });
}

// Moves the pointer to (x, y) with the mouse (one movement) or the pad (the stick, a few pixels a
// frame).
void PointTo(int x, int y) {
    if (device != Device::Pad) {
        Do([x, y] { headless::MoveMouse(x - cursorX, y - cursorY); });
        Wait(1);
        return;
    }
    steps.push_back([x, y] {
        // The game moves the pointer by |value| / 200 a frame: 1000 is 5 pixels.
        auto value = [](int d) {
            return d == 0 ? 0 : (d > 0 ? 1 : -1) * (200 * std::min(5, std::abs(d)) + 100);
        };
        headless::SetStick(value(x - cursorX), value(y - cursorY));
        if (cursorX != x || cursorY != y) return false;
        headless::SetStick(0, 0);
        return true;
    });
}

// The pointer to (x, y), and a press and release of the device's first button there.
void Click(int x, int y) {
    PointTo(x, y);
    const bool pad = device == Device::Pad;
    Do([pad] { pad ? headless::SetJoystickButton(1, true) : headless::SetMouseButton(1, true); });
    Wait(2);
    Do([pad] { pad ? headless::SetJoystickButton(1, false) : headless::SetMouseButton(1, false); });
    Wait(2);
}

void ClickArea(const Area& a) {
    Click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
}

void TapKey(int key, int frames = 2) {
    Do([key] { headless::SetKey(key, true); });
    Wait(frames);
    Do([key] { headless::SetKey(key, false); });
    Wait(1);
}

void ReleaseEverything() {
    for (int key : {kKeyLeft, kKeyRight, kKeyDown, kKeyUp, kKeyEscape, kKeySpace})
        headless::SetKey(key, false);
    headless::SetMouseButton(1, false);
    headless::SetMouseButton(2, false);
    headless::SetStick(0, 0);
    headless::SetJoystickButton(1, false);
    headless::SetJoystickButton(2, false);
}

// --- the screens -------------------------------------------------------------------------------

// The menu: a page or two looked at, then the next game's mode, type and options, and Start; the
// Exit tab once every game is played.
void PlanMenu() {
    ReleaseEverything();
    Wait(Random(2, 20));
    if (gamesStarted == gamesWanted) {
        ClickArea(kExitTabArea);
        Wait(1000);
        return;
    }
    const auto [mode, type] = kCombos[static_cast<std::size_t>(gamesStarted % 7)];
    device = static_cast<Device>((gamesStarted / 7 + gamesStarted) % 3);
    if (device == Device::Pad && joystickAbsent == -1) device = Device::Mouse;
    if (Chance(0.3)) {
        ClickArea(Chance(0.5) ? kHighTabArea : kHelpTabArea);
        Wait(Random(5, 40));
        ClickArea(kMenuTabArea);
    }
    ClickArea(kModeAreas[static_cast<std::size_t>(mode)]);
    if (mode != 2) ClickArea(kTypeAreas[static_cast<std::size_t>(type)]);
    Click(SliderValueX(Random(0, 9)), (kLevelSliderArea.y1 + kLevelSliderArea.y2) / 2);
    if (mode != 2 && type == 2) {
        ClickArea(kDifficultyAreas[static_cast<std::size_t>(Random(0, 2))]);
    } else {
        Click(SliderValueX(Random(0, 6)), (kHeightSliderArea.y1 + kHeightSliderArea.y2) / 2);
    }
    Click(SliderValueX(Random(0, 9)),
          (kTransparencySliderArea.y1 + kTransparencySliderArea.y2) / 2);
    if (Chance(0.2)) ClickArea(kSoundFxBoxArea); // effects off, or on again
    if (Chance(0.2)) ClickArea(Chance(0.5) ? kTrackUpArea : kTrackDownArea);
    ClickArea(kStartArea);
    Wait(20);
}

// --- a player that aims ------------------------------------------------------------------------
//
// Every other game is played with aim, so that rows clear, bombs light and detonate and type B
// can be won: for each new piece the player picks the rotation and column whose drop leaves the
// field lowest and smoothest with the most full rows, and steers there with the game's device;
// the random inputs go on beside it, less often.

bool aiming = false;
long long plannedPiece = -1; // the piece (by count dealt) the target is for
int targetRotation = 0, targetX = 0;
bool flipBonus = false; // a bonus piece flipped on its way instead of landing
int steerFrame = 0;

using Grid = std::array<std::array<bool, 13>, 21>;

long long PiecesDealtThisGame() {
    long long n = 0;
    for (int k : game.pieceStats) n += k;
    return n;
}

Grid FieldGrid() {
    Grid grid{};
    for (int row = 0; row < 21; ++row)
        for (int col = 0; col < 13; ++col)
            grid[row][col] =
                CellOccupied(20 * col + 10, 20 * row + 10) ||
                (TypeCBombGame() && 20 * col >= game.bombX && 20 * col < game.bombX + 40 &&
                 20 * row >= game.bombY && 20 * row < game.bombY + 40);
    return grid;
}

// Where the piece of rotation q with its box at column x would come to rest, and how good the
// field would then be; false when it does not fit there at all.
bool Evaluate(const Grid& field, int q, int x, double& value) {
    const auto& cells = game.pieceCells[static_cast<std::size_t>(q)];
    auto fits = [&](int y) {
        for (const CellOffset& c : cells) {
            const int col = (x + c.x) / 20, row = (y + c.y) / 20;
            if (x + c.x < 0 || col > 12 || row > 20) return false;
            if (row >= 0 && field[row][col]) return false;
        }
        return true;
    };
    int y = game.pieceY;
    if (!fits(y)) return false;
    while (fits(y + 20)) y += 20;
    Grid after = field;
    for (const CellOffset& c : cells) {
        const int row = (y + c.y) / 20;
        if (row < 0) return false; // would stick out of the top
        after[row][(x + c.x) / 20] = true;
    }
    int lines = 0, holes = 0, heights = 0, bumps = 0, lastHeight = -1;
    for (const auto& row : after)
        lines += std::all_of(row.begin(), row.end(), [](bool b) { return b; });
    for (int col = 0; col < 13; ++col) {
        int height = 0;
        for (int row = 0; row < 21; ++row)
            if (after[row][col]) {
                if (height == 0) height = 21 - row;
            } else if (height > 0) {
                ++holes;
            }
        heights += height;
        if (lastHeight >= 0) bumps += std::abs(height - lastHeight);
        lastHeight = height;
    }
    value = 0.76 * lines - 0.51 * heights - 0.36 * holes - 0.18 * bumps;
    return true;
}

void PlanPiece() {
    plannedPiece = PiecesDealtThisGame();
    steerFrame = 0;
    const bool bonus = game.gameMode == 1 && game.currentPiece >= kFirstBonusPiece;
    flipBonus = bonus && Chance(0.3);
    const Grid field = FieldGrid();
    double best = -1e9;
    targetRotation = game.currentRotation;
    targetX = game.pieceX;
    for (int q = 0; q < (bonus ? 1 : 4); ++q)
        for (int x = -60; x <= kFieldWidth; x += 20) {
            double value = 0;
            if (Evaluate(field, q, x, value) && value > best) {
                best = value;
                targetRotation = q;
                targetX = x;
            }
        }
}

// One frame of steering towards the target: a rotation, a step sideways, or the drop, by the
// game's device; presses are let go every other frame so that each one counts.
void Aim() {
    if (game.pieceAlive != 1) return;
    if (PiecesDealtThisGame() != plannedPiece) PlanPiece();
    const bool release = ++steerFrame % 2 == 0;
    const bool rotate = game.currentRotation != targetRotation && !release;
    const int side = game.pieceX < targetX ? 1 : (game.pieceX > targetX ? -1 : 0);
    // A piece that cannot get there in time goes down where it is.
    const bool drop = (side == 0 && !rotate) || steerFrame > 240;
    const bool flip = flipBonus && side == 0 && !release;
    switch (device) {
    case Device::Keys:
        headless::SetKey(kKeyUp, rotate || flip);
        headless::SetKey(kKeyLeft, side < 0 && !release);
        headless::SetKey(kKeyRight, side > 0 && !release);
        headless::SetKey(kKeyDown, drop && !flip);
        break;
    case Device::Mouse:
        headless::SetMouseButton(1, rotate || flip);
        if (!release && side != 0) headless::MoveMouse(8 * side, 0);
        headless::SetMouseButton(2, drop && !flip);
        break;
    case Device::Pad:
        headless::SetJoystickButton(1, rotate || flip);
        headless::SetStick(release ? 0 : 1000 * side, drop && !flip ? 1000 : 0);
        break;
    }
}

// One frame of play: the device of this game steers (with aim, or at random), the others now
// and then join in; now and then a pause, by Escape or the pad's second button.
void PlayFrame() {
    const bool padIn = joystickAbsent != -1;
    if (Chance(0.0008)) {
        if (padIn && Chance(0.5)) {
            Do([] { headless::SetJoystickButton(2, true); });
            Wait(3);
            Do([] { headless::SetJoystickButton(2, false); });
        } else {
            TapKey(kKeyEscape);
        }
        return;
    }
    // The last game pulls the pad out once.
    if (!padPulled && gamesStarted == gamesWanted && padIn && Chance(0.002)) {
        padPulled = true;
        headless::PlugJoystick(false);
    }
    // Aim for the first 60 pieces (type B: to the end, which 30 lines bring): enough to clear
    // rows, light bombs and raise the level, and the game still ends soon after.
    if (aiming &&
        (PiecesDealtThisGame() <= 60 || (game.gameType == kTypeB && game.gameMode != 2))) {
        Aim();
        return;
    }
    const bool keys = device == Device::Keys || Chance(0.05);
    const bool mouse = device == Device::Mouse || Chance(0.05);
    const bool pad = (device == Device::Pad || Chance(0.05)) && padIn;
    if (keys) {
        if (Chance(0.15)) headless::SetKey(kKeyLeft, Chance(0.4));
        if (Chance(0.15)) headless::SetKey(kKeyRight, Chance(0.4));
        if (Chance(0.1)) headless::SetKey(kKeyDown, Chance(0.6));
        if (Chance(0.1)) headless::SetKey(kKeyUp, Chance(0.3));
    }
    if (mouse) {
        if (Chance(0.15)) headless::MoveMouse(Random(-12, 12), Random(-3, 3));
        if (Chance(0.1)) headless::SetMouseButton(1, Chance(0.3));
        if (Chance(0.1)) headless::SetMouseButton(2, Chance(0.6));
    }
    if (pad) {
        if (Chance(0.15))
            headless::SetStick(Random(-1000, 1000), Chance(0.5) ? 1000 : Random(-1000, 1000));
        if (Chance(0.1)) headless::SetJoystickButton(1, Chance(0.3));
    }
}

void PlanPause() {
    ReleaseEverything();
    Wait(Random(20, 150));
    if (joystickAbsent != -1 && Chance(0.5)) {
        Do([] { headless::SetJoystickButton(2, true); });
        Wait(3);
        Do([] { headless::SetJoystickButton(2, false); });
    } else {
        TapKey(kKeyEscape);
    }
    Wait(10);
}

// The pad is back: F1 reconnects it, Escape returns to the game.
void PlanJoystickScreen() {
    ReleaseEverything();
    Wait(Random(5, 30));
    Do([] { headless::PlugJoystick(true); });
    TapKey(kKeyF1);
    Wait(3);
    TapKey(kKeyEscape);
}

// A name of up to ten letters (the ninth and tenth are refused), by keys or on the on-screen
// keyboard, a mistake taken back now and then, and the end.
void PlanNameEntry() {
    ReleaseEverything();
    Wait(Random(2, 30));
    const int letters = Random(0, 10);
    for (int i = 0; i < letters; ++i) {
        const int glyph = Random(0, 46);
        if (device == Device::Keys) {
            TapKey(kKeyA + Random(0, 8)); // A .. L on the home row
        } else {
            Click(GlyphX(glyph) + 25, GlyphY(glyph) + 25);
        }
        if (Chance(0.15)) TapKey(kKeyBackspace);
    }
    if (device == Device::Keys)
        TapKey(kKeyReturn);
    else
        Click(GlyphX(kEndGlyph) + 25, GlyphY(kEndGlyph) + 25);
    Wait(10);
}

// The endings go on by themselves or at a button.
void PlanEnding() {
    ReleaseEverything(); // a button still held from the game holds the ending
    Wait(Random(30, 400));
    if (Chance(0.5)) {
        TapKey(kKeySpace);
        return;
    }
    Do([] { headless::SetMouseButton(1, true); });
    Wait(2);
    Do([] { headless::SetMouseButton(1, false); });
}

bool InGame(const std::string& screen) {
    return screen == "game" || screen == "fusegame";
}

// --- the checks --------------------------------------------------------------------------------

bool Occupied(int x, int y) {
    return CellOccupied(x, y);
}

bool InBomb(int x, int y) {
    return TypeCBombGame() && game.bombHidden == 0 && x >= game.bombX && x < game.bombX + 40 &&
           y >= game.bombY && y < game.bombY + 40;
}

// No cell of the falling piece covers a field cell that holds a block (or the bomb); a piece
// between two rows or columns, as it moves, covers both.
void CheckPiece() {
    if (game.pieceAlive != 1) return;
    const auto& cells = game.pieceCells[static_cast<std::size_t>(game.currentRotation)];
    for (const CellOffset& cell : cells) {
        const int left = game.pieceX + cell.x - 10, top = game.pieceY + cell.y - 10;
        for (int col = left / 20 - 1; col <= (left + 19) / 20 + 1; ++col)
            for (int row = top / 20 - 1; row <= (top + 19) / 20 + 1; ++row) {
                const int cx = 20 * col, cy = 20 * row;
                const bool covered =
                    cx < left + 20 && left < cx + 20 && cy < top + 20 && top < cy + 20;
                if (!covered || cy < 0 || cy >= kFieldHeight || cx < 0 || cx >= kFieldWidth)
                    continue;
                if (Occupied(cx + 10, cy + 10) || InBomb(cx + 10, cy + 10)) {
                    std::ostringstream what;
                    what << "the falling piece (kind " << game.currentPiece << ", rotation "
                         << game.currentRotation << ", at " << game.pieceX << "," << game.pieceY
                         << ") overlaps the block at field cell " << col << "," << row;
                    Fail(what.str());
                }
            }
    }
}

// An empty cell (black centre) is black all over; the bomb's square is empty; Wickburn's listed
// charges lie in the field.
void CheckField() {
    const Surface& field = fieldSurfaces[0];
    if (game.gameMode != 2) {
        for (int cy = 0; cy < kFieldHeight; cy += 20)
            for (int cx = 0; cx < kFieldWidth; cx += 20) {
                const bool bomb = InBomb(cx, cy);
                if (!bomb && Occupied(cx + 10, cy + 10)) continue;
                for (int y = cy; y < cy + 20; ++y)
                    for (int x = cx; x < cx + 20; ++x)
                        if (field.pixels[static_cast<std::size_t>(y) * field.width + x] != 0) {
                            std::ostringstream what;
                            what << (bomb ? "the bomb's square" : "an empty cell")
                                 << " at field cell " << cx / 20 << "," << cy / 20
                                 << " holds a pixel at " << x << "," << y;
                            Fail(what.str());
                        }
            }
    } else {
        if (chargeCount < 0 || chargeCount > kMaxCharges) Fail("the charge count is out of range");
        for (int k = 1; k <= chargeCount; ++k) {
            const ChargeCell& c = chargeCells[static_cast<std::size_t>(k)];
            if (c.x < 0 || c.x >= kFieldWidth || c.y < 0 || c.y >= kFieldHeight ||
                !Occupied(c.x + 10, c.y + 10))
                Fail("charge " + std::to_string(k) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y) + " is not in the field");
        }
    }
}

void CheckScore(const std::string& screen) {
    if (screen == "burning" && lastScreen != "burning") scoreBeforeBurning = lastScore;
    if (game.score < 0) Fail("the score is negative");
    if (game.score < lastScore) {
        // A fizzle puts the score back as the fire ends: seen in the last frame of the burning
        // or the first after it.
        const bool fizzle = game.gameMode == 2 &&
                            (screen == "burning" || lastScreen == "burning") &&
                            game.score >= scoreBeforeBurning;
        if (!fizzle)
            Fail("the score fell from " + std::to_string(lastScore) + " to " +
                 std::to_string(game.score));
    }
    lastScore = game.score;
}

void StartOfGame() {
    ++gamesStarted;
    aiming = gamesStarted % 2 == 1;
    plannedPiece = -1;
    gameFrames = 0;
    lastScore = 0;
}

void EndOfGame() {
    ++gamesPlayed;
    for (int n : game.pieceStats) piecesDealt += n;
    const long long rss = RssKb();
    rssMaxKb = std::max(rssMaxKb, rss);
    if (gamesPlayed <= kRoundGames) rssBaseKb = rssMaxKb;
    if (verbose)
        std::cout << "soak: game " << gamesPlayed << ": mode " << game.gameMode << " type "
                  << game.gameType << ", " << kDeviceNames[static_cast<int>(device)]
                  << (aiming ? ", aimed" : "") << ", " << gameFrames << " frames, "
                  << PiecesDealtThisGame() << " pieces, " << game.lines << " lines, level "
                  << game.level << ", score " << game.score << ", RSS " << rss / 1024 << " MB"
                  << std::endl;
    if (gamesPlayed > kRoundGames && rss - rssBaseKb > kRssGrowthLimitKb)
        Fail("the memory in use grew from " + std::to_string(rssBaseKb / 1024) +
             " MB in the first round of games to " + std::to_string(rss / 1024) + " MB");
}

void OnFrame() {
    const std::string screen = CurrentScreen();
    const bool entered = screen != lastScreen;
    if (screen == "setup" && gamesStarted == gamesPlayed) StartOfGame();
    if (screen == "menu" && entered && gamesStarted > gamesPlayed) EndOfGame();
    if (gamesStarted > gamesPlayed) {
        ++gameFrames;
        ++totalGameFrames;
        if (gameFrames > kMaxFramesPerGame)
            Fail("the game has not ended after " + std::to_string(gameFrames) + " frames");
        CheckScore(screen);
        if (InGame(screen)) {
            // The first frame back from another screen is no frame of play: the new piece shown
            // before the test whether it has room (on a full field, the last of the game), or
            // the type-C garbage row rising under the piece that has just landed.
            if (lastScreen == screen) CheckPiece();
            if (headless::FrameCount() % 4 == 0) CheckField();
        }
    }

    if (entered) {
        steps.clear();
        ++screensEntered[screen];
    }
    // When a screen goes on after what was planned for it (a tap it did not take), plan again.
    if (steps.empty()) {
        if (InGame(screen)) PlayFrame();
        if (screen == "gameover" || screen == "gameover2" || screen == "fireworks" ||
            screen == "rocket" || screen == "final")
            PlanEnding();
        if (screen == "menu") PlanMenu();
        if (screen == "pause") PlanPause();
        if (screen == "joystick") PlanJoystickScreen();
        if (screen == "highscore") PlanNameEntry();
    }
    while (!steps.empty() && steps.front()()) steps.pop_front();
    lastScreen = screen;
}

void OnTerminate(int status) {
    if (status != 0) {
        const auto& messages = headless::Messages();
        Fail("the program ended with status " + std::to_string(status) +
             (messages.empty() ? "" : ": " + messages.back().title + ": " + messages.back().text));
    }
    if (gamesPlayed < gamesWanted) Fail("the program ended before every game was played");
    Report(0);
}

// A program folder of the run's own beside the built one: its pictures, sounds and music linked,
// fresh data files, and an empty settings store that skips the introduction.
void MakeProgramFolder(const fs::path& built) {
    work = fs::temp_directory_path() / ("brixella-soak-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "program");
    for (const char* folder : {"graphics", "sounds", "music"})
        fs::create_directory_symlink(built / folder, work / "program" / folder);
    fs::copy(built / "TSys", work / "program" / "TSys", fs::copy_options::recursive);
    fs::create_directories(work / "config" / "brixella");
    ::setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    SetProgramFolder((work / "program").string());
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--verbose") {
            verbose = true;
        } else if ((arg == "--games" || arg == "--seed") && i + 1 < argc) {
            const long long value = std::atoll(argv[++i]);
            if (value < 1) {
                std::cerr << "brixella-soak: " << arg << " wants a whole number above 0\n";
                return 2;
            }
            if (arg == "--games")
                gamesWanted = value;
            else
                seed = static_cast<std::uint64_t>(value);
        } else {
            std::cerr << "usage: brixella-soak [--games N] [--seed S] [--verbose]\n";
            return 2;
        }
    }
    rng.seed(seed);
    MakeProgramFolder(ProgramFolder());
    skipIntroRequested = true;
    headless::SetSeed(seed);
    headless::PlugJoystick(true);
    headless::SetFrameHook(OnFrame);
    headless::SetTerminateHook(OnTerminate);
    Form_Load();
}
