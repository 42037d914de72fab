// Particles launched with a random speed, and the debris of field cells they carry off the
// screen.
#include "field/debris.h"

#include "field/game_state.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/graphics.h"
#include "shell/random.h"

namespace {

// A speed of 0.001 .. 3 pixels a frame with a random sign.
double RandomSpeed() {
    return Signed(Int(Rnd() * 3000 + 1) / 1000.0);
}

} // namespace

void LaunchParticle(int k, double x, double y, double size) {
    Particle& p = At(particles, k, "particles");
    p.x = x;
    p.y = y;
    p.xSpeed = RandomSpeed();
    p.ySpeed = RandomSpeed();
    p.size = size;
}

void DrawDebris(int k) {
    const Particle& p = At(particles, k, "particles");
    BltKeyed(backBuffer, 180 + p.x, kFieldScreenY + p.y, p.size, p.size,
             At(scratchTiles, k, "scratchTiles"), 0, 0, 20, 20);
}

bool StepDebris(int k) {
    DrawDebris(k);
    Particle& p = At(particles, k, "particles");
    p.x += p.xSpeed - 0.25;
    p.y += p.ySpeed - 0.25;
    p.ySpeed += 0.1;
    p.size += 0.5;
    return p.y < kScreenHeight;
}
