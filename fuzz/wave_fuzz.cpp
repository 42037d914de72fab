// LoadSound, the mixer's loader that the game and the scenario runner share, on any file: a
// sound in the slot, or "cannot load PATH: reason" on the fatal path; never a crash, a leak or
// an allocation beyond the fuzzer's limit. A loaded sound is played through the mixer.
#include "fuzz_folder.h"
#include "platform/fatal.h"
#include "platform/sound.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    const std::string path = folder.Path("sounds/fuzz.wav");
    folder.Write("sounds/fuzz.wav", data, size);
    try {
        LoadSound(1, path);
    } catch (const FatalError& failure) {
        const std::string message = failure.what();
        if (message.rfind("cannot load " + path + ": ", 0) != 0) std::abort();
        return 0;
    }
    std::int16_t mix[2 * 256];
    StartSound(1);
    MixAudio(mix, 256);
    StartSound(1);
    StopSound(1);
    MixAudio(mix, 256);
    return 0;
}
