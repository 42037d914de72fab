// The menu driven by keys: the controls of the page in rows from top to bottom, the arrows
// moving the pointer along and between them, and the click keys.
#include "menus/menu_keys.h"

#include "field/game_state.h"
#include "menus/menu_layout.h"
#include "menus/menu_state.h"
#include "platform/input.h"
#include "shell/constants.h"
#include "shell/controls.h"

#include <array>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// A place the pointer can stop at: the area it clicks, the point the pointer goes to (the middle
// of the area, on a slider the middle of the value's step), and its row from the top.
struct Stop {
    Area area;
    int x, y;
    int row;
    bool slider;
};

enum MenuKey { kUp, kDown, kLeft, kRight, kArrowCount };
std::array<bool, kArrowCount> arrowWasHeld{}; // as the last reading found them
bool clickArmed = false;                      // the click keys were let go in the menu

void AddStop(std::vector<Stop>& stops, const Area& area, int row) {
    stops.push_back({area, (area.x1 + area.x2) / 2, (area.y1 + area.y2) / 2, row, false});
}

void AddSlider(std::vector<Stop>& stops, const Area& area, int row) {
    for (int v = 0; v <= 9; ++v) {
        const Area step{kSliderX + kSliderStep * v, area.y1, kSliderX + kSliderStep * (v + 1) - 1,
                        area.y2};
        stops.push_back({step, SliderValueX(v), (area.y1 + area.y2) / 2, row, true});
    }
}

// The controls of the page as DrawMenu shows them now, row by row: the tabs; then on the main
// page the Classic button, the Bonus and Wickburn buttons, the type buttons (not in Wickburn),
// the level slider, the height slider or in type C the difficulty buttons, the transparency
// slider, the music box with the track arrows, the effects box, the voice box, Start.
std::vector<Stop> PageStops() {
    std::vector<Stop> stops;
    for (const Area& tab : {kMenuTabArea, kHighTabArea, kHelpTabArea, kExitTabArea})
        AddStop(stops, tab, 0);
    if (menuPage != 0) return stops;
    AddStop(stops, kModeAreas[0], 1);
    AddStop(stops, kModeAreas[1], 2);
    AddStop(stops, kModeAreas[2], 2);
    if (game.gameMode != kWickburnMode)
        for (const Area& type : kTypeAreas) AddStop(stops, type, 3);
    AddSlider(stops, kLevelSliderArea, 4);
    if (game.gameType == kTypeC && game.gameMode != kWickburnMode)
        for (const Area& difficulty : kDifficultyAreas) AddStop(stops, difficulty, 5);
    else
        AddSlider(stops, kHeightSliderArea, 5);
    AddSlider(stops, kTransparencySliderArea, 6);
    AddStop(stops, kMusicBoxArea, 7);
    AddStop(stops, kTrackDownArea, 7);
    AddStop(stops, kTrackUpArea, 7);
    AddStop(stops, kSoundFxBoxArea, 8);
    AddStop(stops, kVoiceBoxArea, 9);
    AddStop(stops, kStartArea, 10);
    return stops;
}

int Distance(const Stop& stop, int x, int y) {
    return std::abs(stop.x - x) + std::abs(stop.y - y);
}

// The stop under the pointer, else -1.
int StopUnderPointer(const std::vector<Stop>& stops) {
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (InsideInclusive(stops[i].area, cursorX, cursorY)) return static_cast<int>(i);
    return -1;
}

int NearestStop(const std::vector<Stop>& stops, int x, int y, int row) {
    int best = -1, bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (row >= 0 && stops[i].row != row) continue;
        const int d = Distance(stops[i], x, y);
        if (d < bestDistance) best = static_cast<int>(i), bestDistance = d;
    }
    return best;
}

// The slider of a row stops at its value: the value it has is where the pointer goes first.
int SliderValueOfRow(int row) {
    if (row == 4) return game.level;
    if (row == 5) return static_cast<int>(game.height);
    if (row == 6) return game.transparency;
    return -1;
}

// Where an arrow key takes the pointer from stop `from`: along its row, or to the row above or
// below (the one nearest in x, or a slider's value); the pointer stays at the ends.
int NextStop(const std::vector<Stop>& stops, int from, MenuKey key) {
    const Stop& here = stops[static_cast<std::size_t>(from)];
    if (key == kLeft || key == kRight) {
        int best = from, bestGap = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < stops.size(); ++i) {
            const int gap = key == kRight ? stops[i].x - here.x : here.x - stops[i].x;
            if (stops[i].row == here.row && gap > 0 && gap < bestGap)
                best = static_cast<int>(i), bestGap = gap;
        }
        return best;
    }
    int row = -1;
    for (const Stop& stop : stops) {
        const bool beyond = key == kDown ? stop.row > here.row : stop.row < here.row;
        const bool nearer = row < 0 || (key == kDown ? stop.row < row : stop.row > row);
        if (beyond && nearer) row = stop.row;
    }
    if (row < 0) return from;
    const int target = NearestStop(stops, here.x, here.y, row);
    if (stops[static_cast<std::size_t>(target)].slider)
        return NearestStop(stops, SliderValueX(SliderValueOfRow(row)), here.y, row);
    return target;
}

constexpr std::array<int, kArrowCount> kArrowKeys = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight};

} // namespace

void ArmMenuKeys() {
    arrowWasHeld.fill(true);
    clickArmed = false;
}

bool ReadMenuKeys() {
    for (std::size_t k = 0; k < kArrowKeys.size(); ++k) {
        const bool held = keyState[static_cast<std::size_t>(kArrowKeys[k])] != 0;
        if (held && !arrowWasHeld[k]) {
            const std::vector<Stop> stops = PageStops();
            const int here = StopUnderPointer(stops);
            // A pointer between the controls goes to the nearest one first.
            const int next = here < 0 ? NearestStop(stops, cursorX, cursorY, -1)
                                      : NextStop(stops, here, static_cast<MenuKey>(k));
            cursorX = stops[static_cast<std::size_t>(next)].x;
            cursorY = stops[static_cast<std::size_t>(next)].y;
        }
        arrowWasHeld[k] = held;
    }
    const bool clickHeld =
        keyState[kKeyReturn] != 0 || keyState[kKeyPadEnter] != 0 || keyState[kKeySpace] != 0;
    if (!clickHeld) clickArmed = true;
    return clickHeld && clickArmed;
}
