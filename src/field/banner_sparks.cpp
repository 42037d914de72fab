// FlashScore and the banner animation; the three spark trails and their burning out.
#include "field/banner_sparks.h"

#include "field/game_state.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/graphics.h"
#include "shell/random.h"

#include <string>

namespace {

constexpr int kBombSparkCap = 100; // slots 1..99 are written; the count stops at 100
constexpr int kArrowSparkCap = 50; // slots 1..49

// Picks the next slot of a list: the count grows up to its cap, the slot cycles 1..cap-1.
template <std::size_t N> Spark& NextSpark(std::array<Spark, N>& list, int cap) {
    if (game.sparkCount < cap) game.sparkCount += 1;
    game.sparkSlot += 1;
    if (game.sparkSlot >= cap) game.sparkSlot = 1;
    return At(list, game.sparkSlot, "spark list");
}

void DrawSpark(const Spark& spark) {
    BltKeyed(backBuffer, spark.x, spark.y, spark.size, spark.size,
             At(sparkFrames, spark.picture, "sparkFrames"), 0, 0, 10, 10);
}

// Draws every live spark of the list, then moves it with the given step.
template <std::size_t N, class Step> void UpdateSparks(std::array<Spark, N>& list, Step step) {
    for (int i = 1; i <= game.sparkCount; ++i) {
        Spark& spark = At(list, i, "spark list");
        if (spark.size <= 0) continue;
        DrawSpark(spark);
        step(spark);
        spark.size -= 0.2;
        if (spark.size < 0) spark.size = 0;
    }
}

// Arrow sparks once the piece has landed: a short drop, then they rise faster and faster.
void RisingStep(Spark& spark) {
    spark.x += spark.xSpeed;
    spark.y -= spark.ySpeed;
    spark.ySpeed += 0.2;
}

} // namespace

void ComposeBanner(const Surface& picture, std::int64_t points, bool withPoints) {
    BltColorFill(bannerSurface, {}, 0);
    BltOpaque(bannerSurface, 0, 0, 220, 40, picture, 0, 0, 220, 40);
    if (!withPoints) return;

    // The digits overlap by 4 pixels; the last one ends at the banner's right edge.
    const std::string digits = std::to_string(points < 0 ? 0 : points);
    int x = 216 - 16 * static_cast<int>(digits.size());
    for (char d : digits) {
        BltKeyed(bannerSurface, x, 20, 20, 20, At(scoreDigits, d - '0', "scoreDigits"), 0, 0, 20,
                 20);
        x += 16;
    }
}

void StartBanner(double y) {
    game.bannerGrow = 110;
    game.bannerX = 201;
    game.bannerY = y;
    game.bannerW = 220;
    game.bannerH = 40;
    game.bannerHold = 0;
}

void FlashScore(std::int64_t points) {
    const int n = game.linesThisCheck;
    const Surface& picture = n <= 1   ? singleBanner
                             : n == 2 ? doubleBanner
                             : n == 3 ? tripleBanner
                             : n == 4 ? quadrelBanner
                                      : megaQuadrelBanner;
    ComposeBanner(picture, points, true);
    StartBanner(75);
}

void DrawBanner() {
    if (game.bannerGrow > 0) {
        game.bannerGrow -= 5;
        BltKeyed(backBuffer, game.bannerX + game.bannerGrow, game.bannerY,
                 game.bannerW - 2 * game.bannerGrow, game.bannerH, bannerSurface, 0, 0, 220, 40);
        if (game.bannerGrow == 0) game.bannerHold = 80;
    }
    if (game.bannerHold > 0) {
        game.bannerHold -= 1;
        if (game.bannerHold < 40) {
            game.bannerX += 2;
            game.bannerY += 0.5;
            game.bannerW -= 4;
            game.bannerH -= 1;
        }
        BltKeyed(backBuffer, game.bannerX, game.bannerY, game.bannerW, game.bannerH, bannerSurface,
                 0, 0, 220, 40);
    }
}

void BombSparks() {
    for (int i = 0; i < 3; ++i) {
        Spark& spark = NextSpark(game.bombSparkList, kBombSparkCap);
        spark.x = kFieldScreenX + game.pieceX + 26; // the fuse of the Bomb picture
        spark.y = kFieldScreenY + game.pieceY + 12;
        spark.xSpeed = Signed(Int(Rnd() * 1000) / 1000.0);
        spark.ySpeed = Signed(Int(Rnd() * 1000) / 1000.0);
        spark.size = Int(Rnd() * 10000 + 1) / 1000.0;
        const int pick = Int(Rnd() * 3 + 1);
        spark.picture = pick == 1 ? 1 : pick == 2 ? 4 : 9;
    }
    BombSparkFinish();
}

void BombSparkFinish() {
    UpdateSparks(game.bombSparkList, [](Spark& spark) {
        spark.x += spark.xSpeed;
        spark.y += spark.ySpeed;
    });
}

void LineSparks() {
    for (int i = 0; i < 2; ++i) {
        Spark& spark = NextSpark(game.arrowSparkList, kArrowSparkCap);
        spark.x = kFieldScreenX + game.pieceX + 40; // the arrow of the LineClear picture
        spark.y = kFieldScreenY + game.pieceY + 25 + Int(Rnd() * 9);
        spark.xSpeed = -(Int(Rnd() * 3000) / 1000.0);
        spark.ySpeed = 0;
        spark.size = Int(Rnd() * 10000 + 1) / 1000.0;
        spark.x -= Int(spark.size);
        spark.y -= Int(spark.size / 2);
        spark.picture = Int(Rnd() * 2 + 1) == 1 ? 4 : 9;
    }
    // In the air the sparks fall.
    UpdateSparks(game.arrowSparkList, [](Spark& spark) {
        spark.x += spark.xSpeed;
        spark.y += spark.ySpeed;
        spark.ySpeed += 0.1;
    });
}

void ColumnSparks() {
    for (int i = 0; i < 2; ++i) {
        Spark& spark = NextSpark(game.arrowSparkList, kArrowSparkCap);
        spark.x = kFieldScreenX + game.pieceX + 45 + Int(Rnd() * 9); // the ColumnClear arrow
        spark.y = kFieldScreenY + game.pieceY + 20;
        spark.xSpeed = 0;
        spark.ySpeed = -(Int(Rnd() * 1000) / 1000.0);
        spark.size = Int(Rnd() * 10000 + 1) / 1000.0;
        spark.y -= Int(spark.size);
        spark.x -= Int(spark.size / 2);
        spark.picture = Int(Rnd() * 2 + 1) == 1 ? 4 : 9;
    }
    UpdateSparks(game.arrowSparkList, RisingStep);
}

void ColumnSparkFinish() {
    UpdateSparks(game.arrowSparkList, RisingStep);
}

void LineSparkFinish() {
    ColumnSparkFinish();
}
