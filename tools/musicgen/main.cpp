// brixella-musicgen: composes every tune of the track table as a standard MIDI file named
// after its title. Usage: brixella-musicgen OUTPUT_DIR [--report]
#include "composer.h"
#include "midi_file.h"
#include "platform/midi.h"
#include "shell/tables.h"
#include "styles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

// Walks the title table from entry 1, looks up a style for each titled track, composes it into
// MIDI tracks and writes them to the output directory under the title. A tune that throws is
// reported on stderr and counted, and the loop goes on to the next one. The exit code is 2 for a
// missing argument, 1 if a tune failed and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [--report]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    const bool report = argc > 2 && std::string(argv[2]) == "--report";
    std::filesystem::create_directories(outDir);
    int failures = 0;
    for (int track = 1; track < static_cast<int>(musicTitleTexts.size()); ++track) {
        const std::string title = musicTitleTexts[track];
        if (title.empty()) continue;
        try {
            const Style* style = StyleForTrack(track);
            // One track may lack a style: the type-B win tune, which falls through to the fanfare
            // below.
            if (!style && track != kTypeBWinTrack)
                throw std::runtime_error("no style for track " + std::to_string(track));
            std::vector<MidiTrack> tune = style ? Compose(*style) : ComposeFanfare();
            std::string path = (outDir / (title + ".mid")).string();
            WriteMidiFile(path, tune);
            if (report) {
                // Reads the finished file back, so the printed figures come from the bytes on disk
                // and not from the tracks in memory.
                std::ifstream in(path, std::ios::binary);
                std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), {});
                MidiSummary summary;
                std::string error;
                if (!ReadMidiSummary(data, summary, error)) throw std::runtime_error(error);
                // Melody adds channels 0 and 1, the two lead voices; index 9 is the General MIDI
                // percussion channel.
                std::printf(
                    "%2d %-20s %6.1f s  melody %4d  chords %4d  bass %4d  drums %4d  pitches %d\n",
                    track, title.c_str(), summary.seconds,
                    summary.notesPerChannel[0] + summary.notesPerChannel[1],
                    summary.notesPerChannel[2], summary.notesPerChannel[3],
                    summary.notesPerChannel[9], summary.distinctPitches);
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "musicgen: %s: %s\n", title.c_str(), e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
