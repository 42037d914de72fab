// LoadSurface on any file: a picture of the requested size, or "cannot load PATH: reason" on the
// fatal path; never a crash, a leak or an allocation beyond the fuzzer's limit.
#include "fuzz_folder.h"
#include "platform/fatal.h"
#include "platform/screen.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    folder.Write("graphics/fuzz.bmp", data, size);
    Surface surface;
    try {
        LoadSurface(surface, "\\graphics\\fuzz.bmp", 37, 23, 0);
    } catch (const FatalError& failure) {
        const std::string message = failure.what();
        if (message.rfind("cannot load " + folder.Path("graphics/fuzz.bmp") + ": ", 0) != 0)
            std::abort();
        return 0;
    }
    if (surface.width != 37 || surface.height != 23 || surface.pixels.size() != 37 * 23)
        std::abort();
    return 0;
}
