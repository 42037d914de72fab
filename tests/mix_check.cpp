// brixella-mixcheck MIX.wav: fails when the mix a scenario rendered (brixella-headless --audio)
// reaches full scale anywhere, the sign that the game's loudest moments clip. Prints the level
// of the mix and, on failure, when the clipped samples fall.
#include "measure.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MIX.wav\n", argv[0]);
        return 2;
    }
    try {
        const PcmWave wave = ReadPcmWave(argv[1]);
        const Clip mix = ClipOfWave(wave);
        const int clipped = ClippedSamples(wave);
        std::printf("%s: %.2f s, peak %.2f dBFS, %.1f dBA, %d clipped samples\n", argv[1],
                    mix.left.size() / double(kSampleRate), PeakDb(mix), LoudnessDba(mix), clipped);
        // Where it clipped, a tenth of a second apart at most ten times.
        double last = -1;
        int told = 0;
        const int channels = wave.channels;
        for (size_t i = 0; i < wave.samples.size() && told < 10; ++i) {
            double at = static_cast<double>(i / channels) / wave.rate;
            if ((wave.samples[i] == 32767 || wave.samples[i] == -32768) && at - last > 0.1) {
                std::printf("  clipped at %.3f s\n", at);
                last = at;
                ++told;
            }
        }
        return clipped == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
