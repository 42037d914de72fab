// The three pages of the menu: options, high scores and help, with the tabs, the click sparks
// and the pointer on top.
#include "menus/menu_pages.h"

#include "field/game_state.h"
#include "menus/high_scores.h"
#include "menus/menu_layout.h"
#include "menus/menu_state.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/sounds.h"
#include "shell/tables.h"

#include <cmath>
#include <string>

namespace {

// Which buttonWobble record belongs to which button.
constexpr int kWobbleMode = 0; // + gameMode
constexpr int kWobbleType = 3; // + gameType
// Last of the seven buttonWobble records: the modes take 0..2 and the types 3..5, so a further
// mode or type would run into the next group unless these bases move and the array in menu_state
// grows.
constexpr int kWobbleStart = 6;

// The help page sets no colour of its own; it keeps the one the main page uses for the title.
constexpr std::uint32_t kHelpTextColour = RGB(250, 200, 0);

// Where a picture lies when nothing moves it: top left corner and size. DrawWobbled also takes w
// and h as the part of the picture to read, so they have to fit the bitmap as well as the screen.
struct Rest {
    int x, y, w, h;
};
// Indexed by gameMode, in step with kModeAreas. Each click area starts one pixel further left and
// up, because Inside leaves out the bounds: 546 < x gives 547, the first column of the Classic
// button.
constexpr std::array<Rest, 3> kModeRests = {
    {{547, 130, 130, 45}, {470, 175, 130, 45}, {624, 175, 130, 45}}};
constexpr std::array<Rest, 3> kTypeRests = {
    {{510, 230, 50, 50}, {587, 230, 50, 50}, {664, 230, 50, 50}}};
constexpr Rest kStartRest{632, 475, 120, 37};
// Left edges of the Easy, Medium and Hard buttons, the same as the x1 values of kDifficultyAreas;
// move both together.
constexpr std::array<int, 3> kDifficultyX = {487, 572, 657};

// Uses one size for source and target, so a smaller w cuts the picture off on the right instead of
// squeezing it. The slider's bar depends on this.
void Draw(const Surface& picture, double x, double y, double w, double h) {
    BltKeyed(backBuffer, x, y, w, h, picture, 0, 0, w, h);
}

// The button swings while the pointer is over it and, once left, swings on until it passes its
// rest position. Advances the offset after drawing.
void Swing(ButtonWobble& wobble, bool hovered, double step, double range) {
    // A direction of 0 occurs only before the first hover. Later hovers carry on in the direction
    // the button last had, so the pointer coming back never makes it jump.
    if (hovered && wobble.direction == 0) wobble.direction = step;
    // The swing ends only when the offset is exactly 0. Steps of 1 and 0.5 add up without rounding
    // and hit it; a step such as 0.1 could miss it and swing for ever.
    if (!hovered && wobble.offset == 0) return;
    wobble.offset += wobble.direction;
    // The turn comes at the range itself: with step 1 and range 10 the offset runs 0, 1, .. 10, 9,
    // .. -10, -9, .. 0, which is 40 frames. The type buttons, with 0.5 and 5, take the same 40.
    if (wobble.offset >= range) wobble.direction = -step;
    if (wobble.offset <= -range) wobble.direction = step;
}

// Squashed and stretched by the offset p: (x + p, y - p, w - 2p, h + 2p).
void DrawWobbled(const Surface& picture, const Rest& rest, double p, double twoP) {
    // The middle stays put while the shape changes. For Classic (547, 130, 130 x 45) and p = 10
    // this gives (557, 120, 110 x 65): the centre is still x = 612, y = 152.5. A negative p makes
    // the button wide and flat instead.
    BltKeyed(backBuffer, rest.x + p, rest.y - p, rest.w - twoP, rest.h + twoP, picture, 0, 0,
             rest.w, rest.h);
}

void DrawModeButtons() {
    const std::array<SurfacePair*, 3> buttons = {&classicButtons, &bonusButtons, &wickburnButtons};
    for (int mode = 0; mode < kModeCount; ++mode) {
        ButtonWobble& wobble = buttonWobble[kWobbleMode + mode];
        // Tested against the resting area, not the stretched picture, so the swing itself cannot
        // move a button out from under a still pointer.
        const bool hovered = Inside(kModeAreas[mode], cursorX, cursorY);
        const Surface& picture = (*buttons[mode])[game.gameMode == mode ? 1 : 0];
        DrawWobbled(picture, kModeRests[mode], wobble.offset, 2 * wobble.offset);
        Swing(wobble, hovered, 1, 10);
    }
}

// In Wickburn the type buttons are not drawn, but their swings go on.
void DrawTypeButtons() {
    const std::array<SurfacePair*, 3> buttons = {&typeAButtons, &typeBButtons, &typeCButtons};
    for (int type = 0; type < kTypeCount; ++type) {
        ButtonWobble& wobble = buttonWobble[kWobbleType + type];
        const bool hovered = Inside(kTypeAreas[type], cursorX, cursorY);
        if (game.gameMode != kWickburnMode) {
            const Surface& picture = (*buttons[type])[game.gameType == type ? 1 : 0];
            // The offset and its double are rounded down separately, which is why DrawWobbled
            // takes both. At 2.5 they are 2 and 5, so the button is drawn 45 wide and 55 high, not
            // 46 and 54.
            DrawWobbled(picture, kTypeRests[type], std::floor(wobble.offset),
                        std::floor(2 * wobble.offset));
        }
        Swing(wobble, hovered, 0.5, 5);
    }
}

// A slider: the coloured bar up to the value, the frame over it, the highlight of the value
// under the pointer when it is another one, and the label.
void DrawSlider(const Surface& fill, double value, const Area& area, const Surface& label,
                const Rest& labelRest) {
    const int y = area.y1;
    // Value 0 already fills one step of 25 pixels and value 9 all 250, the full width of the
    // frame. The frame is drawn afterwards so that it lies over the bar.
    const double fillWidth = kSliderStep * (value + 1);
    Draw(fill, kSliderX, y, fillWidth, 20);
    Draw(barSurface, kSliderX, y, 250, 20);
    if (Inside(area, cursorX, cursorY)) {
        // Inside admits x from 488 to 736 here, so v stays in 0..9: (736 - 487) / 25 is 9. With
        // the bound 737 included it would be 10, and the highlight would land right of the frame.
        const int v = SliderValue(cursorX);
        if (v != value) Draw(highlightSurface, kSliderX + kSliderStep * v, y, 25, 20);
    }
    Draw(label, labelRest.x, labelRest.y, labelRest.w, labelRest.h);
}

void DrawDifficultyButtons() {
    const std::array<SurfacePair*, 3> buttons = {&easyButtons, &mediumButtons, &hardButtons};
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        const int x0 = kDifficultyX[difficulty];
        const Surface& picture = (*buttons[difficulty])[game.typeCDifficulty == difficulty ? 1 : 0];
        // The hover area lies 5 pixels below the click area.
        if (InsideInclusive({x0, 330, x0 + 81, 358}, cursorX, cursorY))
            BltKeyed(backBuffer, x0 - 2, 328, 85, 32, picture, 0, 0, 81, 28);
        else
            Draw(picture, x0, 330, 81, 28);
    }
}

void DrawCheckBoxes() {
    const std::array<const Surface*, 3> labels = {&musicLabelSurface, &soundFxLabelSurface,
                                                  &voiceLabelSurface};
    const std::array<Area, 3> areas = {kMusicBoxArea, kSoundFxBoxArea, kVoiceBoxArea};
    const std::array<int, 3> switches = {musicOn, sfxOn, voiceOn};
    for (int i = 0; i < 3; ++i) {
        // Rows at 405, 425 and 445, one pixel above the y1 of the matching click areas. The three
        // arrays share the index i, so their order must stay music, effects, voice.
        const int y = 405 + 20 * i;
        Draw(*labels[i], 487, y, 92, 15);
        if (Inside(areas[i], cursorX, cursorY)) Draw(boxHighlightSurface, 487, y, 19, 15);
        // Drawn after the highlight so that the tick stays visible on top of it.
        if (switches[i] == 1) Draw(checkSurface, 490, y, 19, 15);
    }
}

void DrawTrackChoice() {
    // Set before the music test, so the back buffer is left with this colour even when the music
    // is off and no title is drawn.
    SetForeColor(backBuffer, RGB(250, 200, 0));
    if (musicOn != 1) return;
    // An arrow does not light up at its end of the track list: down at track 0, up at kLastTrack.
    const bool downLit = musicTrack != 0 && Inside(kTrackDownArea, cursorX, cursorY);
    const bool upLit = musicTrack != kLastTrack && Inside(kTrackUpArea, cursorX, cursorY);
    Draw(leftArrows[downLit ? 1 : 0], 570, 405, 15, 15);
    Draw(rightArrows[upLit ? 1 : 0], 722, 405, 15, 15);
    DrawText(backBuffer, 590, 405, At(musicTitles, musicTrack, "music track"));
}

void DrawStartButton() {
    ButtonWobble& wobble = buttonWobble[kWobbleStart];
    const bool hovered = Inside(kStartArea, cursorX, cursorY);
    DrawWobbled(startButtons[hovered ? 1 : 0], kStartRest, wobble.offset, 2 * wobble.offset);
    Swing(wobble, hovered, 1, 10);
}

void DrawMainPage() {
    DrawModeButtons();
    DrawTypeButtons();
    DrawSlider(colorBarSurface, game.level, kLevelSliderArea, levelLabelSurface,
               {587, 283, 50, 19});
    // The mode has to be tested too, because gameType may still be C while Wickburn is chosen;
    // Wickburn then gets the height slider. PageStops in menu_keys.cpp makes the same choice for
    // the arrow keys, so a change here belongs there as well.
    const bool typeC = game.gameType == kTypeC && game.gameMode != kWickburnMode;
    if (!typeC)
        DrawSlider(colorBarSurface, game.height, kHeightSliderArea, heightLabelSurface,
                   {582, 322, 60, 22});
    else
        DrawDifficultyButtons();
    DrawSlider(transBarSurface, game.transparency, kTransparencySliderArea,
               transparencyLabelSurface, {552, 361, 120, 22});
    DrawCheckBoxes();
    DrawTrackChoice();
    DrawStartButton();
}

void DrawHighScorePage() {
    BltOpaque(backBuffer, 455, 80, 225, 75, menuHighSurface, 0, 0, 225, 75);
    // Top of the preview by gameMode. The 275 x 116 panel picture is scaled down to 200 x 81.
    const std::array<int, 3> previewY = {140, 145, 130};
    BltKeyed(backBuffer, 512, At(previewY, game.gameMode, "game mode"), 200, 81, playPanelSurface,
             0, 0, 275, 116);
    if (game.gameMode != kWickburnMode) Draw(typeLabelSurface, 549, 228, 125, 40);

    SetForeColor(backBuffer, RGB(100, 150, 255));
    DrawText(backBuffer, 477, 295, "Champion");
    DrawText(backBuffer, 592, 295, "Score");
    DrawText(backBuffer, 682, 295, "Lines");
    DrawText(backBuffer, 732, 295, "Lv");
    DrawLine(backBuffer, 475, 310, 750, 310);

    // Three times, each a pixel further and brighter, for a raised look.
    const HighScoreTable& table = CurrentHighScoreTable();
    const std::array<std::uint32_t, 3> colours = {RGB(100, 100, 45), RGB(175, 175, 75),
                                                  RGB(255, 255, 155)};
    // The passes go over the whole table from dark to bright, so the brightest text ends on top, 2
    // pixels right of and below the darkest. Rank 5 is drawn at y = 395, 396 and 397.
    for (int offset = 0; offset < 3; ++offset) {
        SetForeColor(backBuffer, colours[offset]);
        for (int k = 0; k < 5; ++k) {
            const HighScoreEntry& entry = table[k];
            const int y = 315 + 20 * k + offset;
            DrawText(backBuffer, 475 + offset, y, std::to_string(k + 1) + ". " + entry.name);
            DrawText(backBuffer, 590 + offset, y, std::to_string(entry.score));
            DrawText(backBuffer, 680 + offset, y, std::to_string(entry.lines));
            DrawText(backBuffer, 730 + offset, y, std::to_string(entry.level));
        }
    }
}

// One line of help text with its own y on the screen. Nothing wraps or spaces the lines: each text
// must fit the width, and a new line needs its own y, 15 below the last.
struct HelpLine {
    int y;
    const char* text;
};

const HelpLine kClassicHelp[] = {
    {205, "Seven pieces will fall down onto a 13x21"},
    {220, "playing field. Using the left or right arrow"},
    {235, "keys (Or joystick/mouse) you may move each"},
    {250, "piece from side to side. Pressing the Up"},
    {265, "arrow key (Or button 1 on a joystick/mouse)"},
    {280, "will flip the current piece. Your objective"},
    {295, "is to complete horizontal lines so that they"},
    {310, "will clear from the playing field. If you"},
    {325, "reach the top of the screen, your game is"},
    {340, "over."},
};
const HelpLine kBonusHelp[] = {
    {205, "This game is played very similair to Classic"},
    {220, "Quadrel, except for the fact we have added 5"},
    {235, "new pieces, plus 4 Bonus Pieces. Each"},
    {250, "Bonus Piece (Bomb, Earthquake, LineClear &"},
    {265, "ColumnClear) has 2 different functions. One"},
    {280, "Function will be activated by simply landing"},
    {295, "the piece while the other function is"},
    {310, "activated by pressing the Up/Flip button."},
    {325, "Bonus Quadrel is the only game where you"},
    {340, "have the opportunity to score the amazing"},
    {355, "MegaQuadrel to send your score skyrocketing."},
};
// This text runs down to y = 430, over the space where the other modes show the small type label
// (380) and the type's help (from 405).
const HelpLine kWickburnHelp[] = {
    {205, "The pieces from Bonus Quadrel will fall on"},
    {220, "your playfield, but this time, lines don't"},
    {235, "matter. Each piece is embedded with a fuse."},
    {250, "You must connect fuses together and ignite"},
    {265, "them with a detonator. However, you must"},
    {280, "have at least one bomb(charge) in your"},
    {295, "fuseline for the detonation to succeed."},
    {310, "For every detonation that succeeds, all of"},
    {325, "your playfield will shake, causing pieces,"},
    {340, "and sometimes even rocks to fall down onto"},
    {355, "your playfield. Rocks can only be destroyed"},
    {370, "when a charge ignites next to it."},
    {400, "For every 50 blocks that you destroy, you"},
    {415, "will advance one level. There is only one"},
    {430, "type of game in Wickburn."},
};
const HelpLine kTypeAHelp[] = {
    {405, "In Type A, you play as long as you can"},
    {420, "advancing 1 level for every ten lines"},
    {435, "you complete."},
};
const HelpLine kTypeBHelp[] = {
    {405, "In Type B, you must try to score 30 lines."},
    {420, "You do not advance levels in Type B."},
};
const HelpLine kTypeCHelp[] = {
    {405, "In Type C, you must try to detonate the bomb"},
    {420, "at the bottom of the screen by clearing the"},
    {435, "two lines surrounding it. Each bomb"},
    {450, "detonated advances Height & Level."},
};

// N comes from the array itself, so lines can be added to a table without a count to keep up.
template <std::size_t N> void DrawHelpLines(const HelpLine (&lines)[N]) {
    for (const HelpLine& line : lines) DrawText(backBuffer, 465, line.y, line.text);
}

void DrawHelpPage() {
    BltOpaque(backBuffer, 455, 80, 225, 75, menuHelpSurface, 0, 0, 225, 75);
    const std::array<int, 3> previewY = {130, 135, 120};
    BltKeyed(backBuffer, 512, At(previewY, game.gameMode, "game mode"), 200, 70, playPanelSurface,
             0, 0, 275, 116);
    if (game.gameMode != kWickburnMode)
        BltKeyed(backBuffer, 581, 380, 62, 20, typeLabelSurface, 0, 0, 125, 40);

    SetForeColor(backBuffer, kHelpTextColour);
    switch (game.gameMode) {
    case kClassicMode:
        DrawHelpLines(kClassicHelp);
        break;
    case kBonusMode:
        DrawHelpLines(kBonusHelp);
        break;
    default:
        DrawHelpLines(kWickburnHelp);
        break;
    }
    // Wickburn has no types, and its own text already fills the rows that the type help would use.
    if (game.gameMode == kWickburnMode) return;
    switch (game.gameType) {
    case kTypeA:
        DrawHelpLines(kTypeAHelp);
        break;
    case kTypeB:
        DrawHelpLines(kTypeBHelp);
        break;
    default:
        DrawHelpLines(kTypeCHelp);
        break;
    }
}

void DrawTabs() {
    Draw(menuTabs[Inside(kMenuTabArea, cursorX, cursorY) ? 1 : 0], 450, 10, 40, 40);
    Draw(highTabs[Inside(kHighTabArea, cursorX, cursorY) ? 1 : 0], 500, 10, 40, 40);
    Draw(helpTabs[Inside(kHelpTabArea, cursorX, cursorY) ? 1 : 0], 550, 10, 40, 40);
    Draw(exitTabs[Inside(kExitTabArea, cursorX, cursorY) ? 1 : 0], 725, 10, 40, 40);
}

// Sparks fall in an arc and shrink to nothing; they go on while pages change.
void DrawSparks() {
    // The bound is included: slots 0 to 500 are drawn, 501 in all.
    for (int k = 0; k <= kMenuSparkSlots; ++k) {
        Particle& spark = particles[static_cast<std::size_t>(k)];
        // Size 0 marks a free slot, which is neither drawn nor moved.
        if (spark.size <= 0) continue;
        BltKeyed(backBuffer, spark.x, spark.y, spark.size, spark.size, starSurface, 0, 0, 10, 10);
        spark.x += spark.xSpeed;
        spark.y += spark.ySpeed;
        spark.ySpeed += 0.1;
        // The size is also the spark's remaining life: one that starts at 5 lasts about 50 frames.
        // The clamp below brings a rounding remainder under zero back to exactly 0.
        spark.size -= 0.1;
        if (spark.size < 0) spark.size = 0;
    }
}

} // namespace

void DrawMenu() {
    switch (menuPage) {
    case 0:
        DrawMainPage();
        break;
    case 1:
        DrawHighScorePage();
        break;
    case 2:
        DrawHelpPage();
        break;
    default:
        Fatal("menu page " + std::to_string(menuPage) + " out of range 0..2");
    }
    DrawTabs();
    DrawSparks();
    // Drawn last so that nothing covers the pointer. Its picture hangs right and down from
    // (cursorX, cursorY), the point that the hover tests use.
    Draw(firePressed ? cursor2Surface : cursorSurface, cursorX, cursorY, 20, 20);
}
