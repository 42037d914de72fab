// A 64-bit Mersenne Twister gives the same sequence on every machine for the same seed.
#include "shell/random.h"

#include "platform/fatal.h"

#include <cmath>
#include <random>
#include <sstream>

namespace {
// One generator, seeded with 1 until Randomize is called, feeds Rnd and through it Signed, so the
// order of draws decides every later value.
std::mt19937_64 generator(1);
}

void Randomize(std::uint64_t seed) {
    generator.seed(seed);
}

std::string GeneratorState() {
    std::ostringstream text;
    text << generator;
    return text.str();
}

bool SetGeneratorState(const std::string& state) {
    std::istringstream text(state);
    // Read into a separate generator, so a bad text leaves the running one as it was.
    std::mt19937_64 restored;
    text >> restored;
    if (!text || !(text >> std::ws).eof()) return false;
    generator = restored;
    return true;
}

double Rnd() {
    // The top 53 bits fit a double exactly, so the result cannot round up to 1.
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

double Signed(double value) {
    return Int(Rnd() * 2 + 1) == 1 ? -value : value;
}

int Int(double v) {
    double f = std::floor(v);
    // Written as a negated range test so that NaN, which fails every comparison, is fatal too.
    if (!(f >= -2147483648.0 && f <= 2147483647.0))
        Fatal("number out of range: " + std::to_string(v));
    return static_cast<int>(f);
}
