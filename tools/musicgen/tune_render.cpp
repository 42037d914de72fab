// Rendering a tune through the game's own music layer; see tune_measure.h.
#include "platform/music.h"
#include "platform/sound.h"
#include "tune_measure.h"

#include <algorithm>
#include <cmath>

std::vector<int16_t> RenderTune(const std::string& path, bool repeat, double seconds) {
    PlayMusicFile(path, repeat);
    const int64_t frames = std::llround(seconds * kRenderRate);
    std::vector<int16_t> out(2 * frames);
    constexpr int64_t kBlock = 1024; // the game's audio buffer
    for (int64_t done = 0; done < frames; done += kBlock)
        MixAudio(out.data() + 2 * done, static_cast<int>(std::min(kBlock, frames - done)));
    StopMusic();
    return out;
}
