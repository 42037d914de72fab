// The MIDI reader that checks every tune before the synthesiser sees it: any bytes give a
// summary or a reason, never a crash or a hang.
#include "platform/midi.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file(data, data + size);
    MidiSummary summary;
    std::string error;
    if (!ReadMidiSummary(file, summary, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (summary.trackCount < 0 || !std::isfinite(summary.seconds) || summary.seconds < 0 ||
        summary.distinctPitches < 0 || summary.distinctPitches > 128)
        std::abort();
    return 0;
}
