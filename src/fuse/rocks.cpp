// Rocks: solid matter that only a charge's blast removes. They fall into the field at the start
// of a Wickburn game (two per unit of height) and after a detonation that burnt enough cells.
#include "field/fuse_field.h"
#include "field/game_state.h"
#include "fuse/detonation.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"

#include <algorithm>

namespace {

constexpr int kHighestStartingRockTop = 100;

int RockSize(int sizeClass) {
    return 20 * (sizeClass + 1);
}

// True when some rock of some size could still come to rest with its top at y = 100 or below.
bool StartingRockFits() {
    for (int sizeClass = 0; sizeClass < 3; ++sizeClass)
        for (int x = 0; x <= 20 * (12 - sizeClass); x += 20)
            if (RockLandingTop(sizeClass, x) >= kHighestStartingRockTop) return true;
    return false;
}

} // namespace

int RockLandingTop(int sizeClass, int x) {
    const int size = RockSize(sizeClass);
    int ground = kFieldHeight;
    for (int y = 10; y <= 410 && ground == kFieldHeight; y += 20)
        for (int column = x + 10; column < x + size; column += 20)
            if (ReadPixel(fieldSurfaces[0], column, y) != 0) {
                ground = y - 10;
                break;
            }
    return ground - size;
}

void DropRock(int sizeClass, int x, double y, double speed, double acceleration) {
    const Surface& rock = At(rockSurfaces, sizeClass, "rockSurfaces");
    const int size = RockSize(sizeClass);
    const int landingTop = RockLandingTop(sizeClass, x);
    PlaySfx(kSoundSlide);
    bool landed = false;
    while (!landed) {
        RestoreField();
        y = std::min(y + speed, static_cast<double>(landingTop));
        speed += acceleration;
        BltKeyed(fieldSurfaces[0], x, y, size, size, rock, 0, 0, size, size);
        DrawFuseField();
        FlipAndClear(0);
        landed = y == landingTop;
    }
    PlaySfx(kSoundThud);
    StopSfx(kSoundSlide);
}

void DropStartingRocks() {
    ScreenScope scope("startrocks");
    const int height = static_cast<int>(game.height);
    static const int kScoreBySize[3] = {1, 4, 9};
    for (int i = 1; i <= 2 * height; ++i) {
        SaveField();
        // Should the rocks ever pile so high that none can rest low enough, the rest stay away
        // instead of being chosen for ever.
        if (!StartingRockFits()) break;
        int sizeClass = 0, x = 0;
        do {
            sizeClass = Int(Rnd() * 3);
            x = 20 * Int(Rnd() * (13 - sizeClass));
        } while (RockLandingTop(sizeClass, x) < kHighestStartingRockTop);
        DropRock(sizeClass, x, -RockSize(sizeClass), 5, 0.5);
        game.score +=
            static_cast<std::int64_t>(game.level + 1) * height * 10 * kScoreBySize[sizeClass];
    }
}
