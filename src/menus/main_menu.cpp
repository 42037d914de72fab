// The main menu: the data files read on every entry, the unfolding, the pointer-driven loop with
// its click handling, and the closing wipe before the game is prepared.
#include "menus/main_menu.h"

#include "field/game_state.h"
#include "menus/data_file.h"
#include "menus/game_preparation.h"
#include "menus/game_record.h"
#include "menus/high_scores.h"
#include "menus/menu_keys.h"
#include "menus/menu_layout.h"
#include "menus/menu_pages.h"
#include "menus/menu_state.h"
#include "platform/fatal.h"
#include "platform/music.h"
#include "platform/program.h"
#include "platform/replay.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"
#include "shell/tables.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Runs the menu from loading its files to handing over to game preparation. Each frame reads the
// input, lets a fresh click change the settings in game and the sound switches, then draws and
// flips. The click latch keeps one press from acting twice, and startRequested or programRunning
// ends the loop. A live start and a replayed one share the same closing steps, so both reach the
// game by the same path.
const char* const kSettingsPath = "\\TSys\\maindata.inf";

// ClickBurst fills this many slots before it tests for the wrap, so kMenuSparkSlots must be a
// multiple of it to keep the last burst within that count.
constexpr int kBurstSize = 100;

void PlayMenuMusic() {
    int track = kMenuTrack;
    PlayMusic(track, true);
}

void Toggle(int& switchValue) {
    // Any value but 1 counts as off, so a -1 read from the settings file becomes 1 at the first
    // click.
    switchValue = switchValue == 1 ? 0 : 1;
}

// The previews of the high-score and help pages show the panel of the current mode and type.
void LoadPreviewPictures() {
    LoadSurface(playPanelSurface, At(kPlayPanelFiles, game.gameMode, "game mode"), 276, 116, 0);
    LoadSurface(typeLabelSurface, At(kTypeLabelFiles, game.gameType, "game type"), 126, 40, 0);
}

// A spray of 100 sparks from the pointer, drawn and moved by DrawMenu.
void ClickBurst() {
    for (int k = burstBase; k < burstBase + kBurstSize; ++k) {
        Particle& spark = particles[static_cast<std::size_t>(k)];
        spark.x = cursorX;
        spark.y = cursorY;
        // Speeds come in thousandths: a Rnd() of 0.5 gives floor(1501) / 1000 = 1.501 before
        // Signed, and a size of 6.251 below.
        spark.xSpeed = Signed(std::floor(Rnd() * 3000 + 1) / 1000);
        spark.ySpeed = Signed(std::floor(Rnd() * 3000 + 1) / 1000);
        spark.size = std::floor(Rnd() * 12500 + 1) / 1000;
    }
    burstBase += kBurstSize;
    if (burstBase >= kMenuSparkSlots) burstBase = 0;
}

// The picture grows from a line across the middle to the whole screen.
void Unfold() {
    ScreenScope scope("menu-open");
    // The strip stays centred on row 300: at i = 150 it starts at row 150 and is 300 high, and at
    // i = 0 it fills all 600 rows.
    for (int i = 300; i >= 0; i -= 5) {
        BltColorFill(backBuffer, {}, 0);
        BltOpaque(backBuffer, 0, i, kScreenWidth, (300 - i) * 2, backgroundSurface, 0, 0,
                  kScreenWidth, kScreenHeight);
        FlipAndClear(0);
    }
}

// Double red lines grow across the menu from alternate edges, brightening as they go; each
// frame is held at least 10 ms.
void GridWipe() {
    ScreenScope scope("menu-close");
    for (int i = 0; i <= 600; i += 10) {
        const Tick t0 = TickCount();
        DrawMenu();
        SetForeColor(backBuffer, RGB(i / 3, 0, 0));
        // Scales the step to the screen width so that both directions finish together: at i = 300
        // the horizontal lines are 400 long and the vertical ones 300.
        const double w = i * 800.0 / 600.0;
        for (int j = 0; j <= 600; j += 100) {
            DrawLine(backBuffer, 0, j, w, j);
            DrawLine(backBuffer, 0, j - 1, w, j - 1);
            DrawLine(backBuffer, 800, j + 50, 800 - w, j + 50);
            DrawLine(backBuffer, 800, j + 49, 800 - w, j + 49);
        }
        for (int j = 0; j <= 800; j += 100) {
            DrawLine(backBuffer, j, 0, j, i);
            DrawLine(backBuffer, j - 1, 0, j - 1, i);
            DrawLine(backBuffer, j + 50, 600, j + 50, 600 - i);
            DrawLine(backBuffer, j + 49, 600, j + 49, 600 - i);
        }
        FlipAndClear(0);
        DoEvents();
        // Busy wait on the time taken before drawing, so a slow frame gets no extra delay.
        while (TickCount() < t0 + 10) {
        }
    }
}

// What Start does: the settings saved (not by a replay), the closing wipe, the game prepared.
void LeaveMenu() {
    PlaySfx(kVoiceLetsPlay);
    // During a replay the globals hold the recorded game's settings, and saving them would
    // overwrite the player's own.
    if (!Replaying()) WriteSettings();
    GridWipe();
    // Draws the menu once more without the grid lines and without a flip, so this picture is in
    // the back buffer when PrepareGame starts.
    DrawMenu();
    StopMusic();
    PrepareGame();
}

int SwitchNumber(const DataFile& file, std::size_t line, const char* what) {
    return static_cast<int>(DataNumber(file, line, what, std::numeric_limits<int>::min(),
                                       std::numeric_limits<int>::max()));
}

} // namespace

void ReadSettings() {
    // The ten lines stand in the order WriteSettings uses. All are parsed into locals before the
    // first global changes.
    const DataFile file = ReadDataFile(kSettingsPath);
    const int mode = static_cast<int>(DataNumber(file, 1, "game mode", 0, 2));
    const int type = static_cast<int>(DataNumber(file, 2, "game type", 0, 2));
    const int level = static_cast<int>(DataNumber(file, 3, "level", 0, 9));
    // Height is the one setting read as a real number; WriteSettings rounds it to a whole one.
    const int height = static_cast<int>(DataRoundedReal(file, 4, "height", 0, 9));
    const int difficulty = static_cast<int>(DataNumber(file, 5, "type C difficulty", 0, 2));
    const int transparency = static_cast<int>(DataNumber(file, 6, "transparency", 0, 9));
    // A switch is on when it is exactly 1; other versions wrote other whole numbers for off.
    const int music = SwitchNumber(file, 7, "music switch");
    const int sfx = SwitchNumber(file, 8, "sound effects switch");
    const int voice = SwitchNumber(file, 9, "voice switch");
    const int track = static_cast<int>(DataNumber(file, 10, "music track", 0, kLastTrack));
    game.gameMode = mode;
    game.gameType = type;
    game.level = level;
    game.height = height;
    game.typeCDifficulty = difficulty;
    game.transparency = transparency;
    musicOn = music;
    sfxOn = sfx;
    voiceOn = voice;
    musicTrack = track;
}

void WriteSettings() {
    const std::vector<std::string> lines = {std::to_string(game.gameMode),
                                            std::to_string(game.gameType),
                                            std::to_string(game.level),
                                            std::to_string(std::llround(game.height)),
                                            std::to_string(game.typeCDifficulty),
                                            std::to_string(game.transparency),
                                            std::to_string(musicOn),
                                            std::to_string(sfxOn),
                                            std::to_string(voiceOn),
                                            std::to_string(musicTrack)};
    WriteDataFile(kSettingsPath, lines);
}

void ControlCheckMenu() {
    const PointerButtons buttons = ReadPointer();
    if (buttons.mouseRight) backPressed = true;
    ReadKeyboard();
    if (AnyKeyHeld(keyBindings.quit)) programRunning = false;
    const bool keyClick = ReadMenuKeys();
    firePressed = buttons.mouseLeft || buttons.stick1 || keyClick;
    // The latch falls only when mouse, stick and menu keys are all released, so holding one source
    // while letting go of another does not make a new click.
    if (!firePressed) clickLatch = false;
}

// Tests the pointer against every area in turn rather than stopping at the first hit, so later
// tests see what earlier ones changed. Choosing what is already chosen leaves changed false: no
// sound, no sparks and no latch.
void CheckMenuButton1() {
    const int x = cursorX, y = cursorY;
    bool changed = false;

    const int pageBefore = menuPage;
    if (Inside(kMenuTabArea, x, y)) menuPage = 0;
    if (Inside(kHighTabArea, x, y)) menuPage = 1;
    if (Inside(kHelpTabArea, x, y)) menuPage = 2;
    if (Inside(kExitTabArea, x, y)) programRunning = false;
    if (menuPage != pageBefore) {
        changed = true;
        PlaySfx(kSoundClick);
        if (menuPage != 0) LoadPreviewPictures();
    }
    // The other pages react to the tabs alone. A click that has just returned to page 0 goes on to
    // the tests below.
    if (menuPage != 0) return;

    for (int mode = 0; mode < kModeCount; ++mode)
        if (Inside(kModeAreas[mode], x, y) && game.gameMode != mode) {
            PlaySfx(kSoundBubble);
            // The mode is added to the first voice number, so the mode voices must be numbered
            // consecutively in mode order; the type voices follow the same rule.
            PlaySfx(kVoiceClassic + mode);
            game.gameMode = mode;
            changed = true;
        }
    for (int type = 0; type < kTypeCount; ++type)
        if (Inside(kTypeAreas[type], x, y) && game.gameType != type &&
            game.gameMode != kWickburnMode) {
            PlaySfx(kSoundPop);
            PlaySfx(kVoiceTypeA + type);
            game.gameType = type;
            changed = true;
        }
    // Taken from x alone and shared by the three sliders, so it counts only once an area test
    // passes. It must stay within 0 to 9, or ReadSettings would refuse the saved file.
    const int v = SliderValue(x);
    if (Inside(kLevelSliderArea, x, y) && v != game.level) {
        game.level = v;
        changed = true;
        PlaySfx(kSoundChoose);
    }
    // Type C takes a difficulty in place of a height. Wickburn keeps the old type, so without the
    // mode test a leftover type C would block its height slider.
    const bool typeC = game.gameType == kTypeC && game.gameMode != kWickburnMode;
    if (Inside(kHeightSliderArea, x, y) && !typeC && v != game.height) {
        game.height = v;
        changed = true;
        PlaySfx(kSoundChoose);
    }
    for (int difficulty = 0; difficulty < 3; ++difficulty)
        if (InsideInclusive(kDifficultyAreas[difficulty], x, y) && typeC) {
            if (game.typeCDifficulty != difficulty) {
                changed = true;
                PlaySfx(kSoundChoose);
            }
            game.typeCDifficulty = difficulty;
        }
    if (Inside(kTransparencySliderArea, x, y) && v != game.transparency) {
        game.transparency = v;
        changed = true;
        PlaySfx(kSoundChoose);
    }
    if (Inside(kMusicBoxArea, x, y)) {
        Toggle(musicOn);
        // Music reacts at once, while the other two switches only change their flag here.
        if (musicOn == 0)
            StopMusic();
        else
            PlayMenuMusic();
        changed = true;
        PlaySfx(kSoundCheckBox);
    }
    if (Inside(kSoundFxBoxArea, x, y)) {
        Toggle(sfxOn);
        changed = true;
        PlaySfx(kSoundCheckBox);
    }
    if (Inside(kVoiceBoxArea, x, y)) {
        Toggle(voiceOn);
        changed = true;
        PlaySfx(kSoundCheckBox);
    }
    // Only the stored number changes; the menu goes on with its own track. The bounds keep it from
    // 0 to kLastTrack, the range ReadSettings accepts.
    if (Inside(kTrackDownArea, x, y) && musicOn == 1 && musicTrack != 0) {
        musicTrack -= 1;
        changed = true;
        PlaySfx(kSoundCheckBox);
    }
    if (Inside(kTrackUpArea, x, y) && musicOn == 1 && musicTrack != kLastTrack) {
        musicTrack += 1;
        changed = true;
        PlaySfx(kSoundCheckBox);
    }
    // Leaves changed alone, so a click on Start makes no sparks; MainMenu still draws this frame
    // before its loop ends.
    if (Inside(kStartArea, x, y)) startRequested = 1;

    if (changed) {
        ClickBurst();
        // Set only after a change, so a button pressed on an empty spot and dragged onto a control
        // still acts there, once.
        clickLatch = true;
    }
}

void MainMenu() {
    // Both files are read again on each entry, replacing whatever tables and settings were in
    // memory.
    ReadHighScores();
    ReadSettings();
    startRequested = 0;
    LoadSurface(backgroundSurface, "\\graphics\\menu.bmp", kScreenWidth, kScreenHeight, 0);
    PlayMenuMusic();
    burstBase = 0;
    // Size 0 clears sparks left in these slots. The bound is inclusive, so particles needs at
    // least kMenuSparkSlots + 1 elements.
    for (int k = 0; k <= kMenuSparkSlots; ++k) particles[static_cast<std::size_t>(k)].size = 0;
    Unfold();

    {
        ScreenScope scope("menu");
        ArmMenuKeys();
        do {
            ControlCheckMenu();
            if (firePressed && !clickLatch) CheckMenuButton1();
            DrawMenu();
            FlipAndClear(0);
            DoEvents();
            // Tested before the start request, so quitting wins when both come in one frame. The
            // return skips LeaveMenu, and settings changed during this visit are not saved here.
            if (!programRunning) return;
        } while (startRequested != 1);
    }

    // Must come right before LeaveMenu, as StartReplay does in ReplayMenuStart: the wipe and the
    // preparation then fall inside both the recording and its playback. A step added between them
    // on one side only would set the two apart.
    BeginGameRecording();
    LeaveMenu();
}

void ReplayMenuStart() {
    // Takes the place of reading the score and settings files, which would overwrite the restored
    // values if done afterwards. The picture is loaded because the wipe draws the menu again.
    RestoreGameStart();
    LoadSurface(backgroundSurface, "\\graphics\\menu.bmp", kScreenWidth, kScreenHeight, 0);
    PlayMenuMusic();
    StartReplay();
    LeaveMenu();
}
