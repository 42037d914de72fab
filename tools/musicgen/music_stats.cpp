// brixella-musicstats: measures every composed tune, from its MIDI file and from a render through
// the game's music layer, and prints one line per tune. Usage:
//   brixella-musicstats MUSIC_DIR [--forms] [--wav OUT_DIR] [--track N]
// --forms adds each tune's sections; --wav writes each render (a repeating tune runs on 4 s
// past its loop point) as OUT_DIR/<track>.wav.
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/startup.h"
#include "shell/tables.h"
#include "tune_measure.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// Writes interleaved 16-bit stereo samples as a PCM WAV file: a 44-byte header built in memory,
// then the samples as they lie in memory, which matches the format on a little-endian machine.
void WriteWav(const std::string& path, const std::vector<int16_t>& stereo) {
    auto le = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    };
    // Two bytes per sample value, left and right counted separately.
    const uint32_t dataBytes = static_cast<uint32_t>(stereo.size() * 2);
    std::string h = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    le(h, 36 + dataBytes, 4);
    h += "WAVEfmt ";
    // Format chunk of 16 bytes: PCM (1), two channels, the rate, then bytes per second, which is 4
    // per stereo frame times the rate.
    le(h, 16, 4), le(h, 1, 2), le(h, 2, 2), le(h, kRenderRate, 4), le(h, kRenderRate * 4, 4);
    le(h, 4, 2), le(h, 16, 2);
    h += "data";
    le(h, dataBytes, 4);
    std::ofstream out(path, std::ios::binary);
    out.write(h.data(), static_cast<std::streamsize>(h.size()));
    out.write(reinterpret_cast<const char*>(stereo.data()),
              static_cast<std::streamsize>(dataBytes));
    // Stream errors stick, so a failed open is caught here too.
    if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s MUSIC_DIR [--forms] [--wav OUT_DIR] [--track N]\n",
                     argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::string wavDir;
    bool forms = false;
    int only = -1;
    // An option that needs a value but stands last fails its i + 1 test and ends in the
    // unknown-argument branch.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--forms")
            forms = true;
        else if (a == "--wav" && i + 1 < argc)
            wavDir = argv[++i];
        else if (a == "--track" && i + 1 < argc)
            only = std::stoi(argv[++i]);
        else {
            std::fprintf(stderr, "musicstats: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (!wavDir.empty()) std::filesystem::create_directories(wavDir);
    InitScreen(); // the sound device and the music layer, as the game starts them
    std::printf("%-3s %-18s %6s %4s %4s %5s %6s %6s %6s %6s %6s %5s %5s %5s %5s %s\n", "trk",
                "title", "sec", "bars", "sect", "lead", "melBar", "melDif", "drmDif", "volChg",
                "dynDb", "low%", "high%", "notes", "cpu%", "seam");
    std::map<std::string, int> formCount;
    int failures = 0;
    for (int track = 1; track < static_cast<int>(musicTitleTexts.size()); ++track) {
        const std::string title = musicTitleTexts[track];
        // With --track the other tunes are skipped before any work, so the closing form counts
        // cover the chosen tune only.
        if (title.empty() || (only >= 0 && track != only)) continue;
        try {
            const std::string path = (dir / (title + ".mid")).string();
            std::ifstream in(path, std::ios::binary);
            std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), {});
            if (data.empty()) throw std::runtime_error("cannot read " + path);
            TuneFile tune = ReadTuneFile(data);
            FormFigures f = MeasureForm(tune);
            // The intro and the type-B win tune play once; they get a 1 s tail and no seam check.
            const bool repeat = track != kIntroTrack && track != kTypeBWinTrack;
            const double renderSeconds = tune.seconds + (repeat ? 4.0 : 1.0);
            // Wall time on a clock that never steps back. A 134 s render that takes 2.68 s gives
            // 0.02, printed as 2.00.
            auto began = std::chrono::steady_clock::now();
            std::vector<int16_t> render = RenderTune(path, repeat, renderSeconds);
            // The share of real time that synthesis took, as the audio thread would spend it.
            double cpu =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() /
                renderSeconds;
            // Must come before the resize below, so that the WAV keeps the tail past the loop
            // point.
            if (!wavDir.empty()) WriteWav(wavDir + "/" + std::to_string(track) + ".wav", render);
            // Drops the tail, so the repeated opening does not count twice in the band and
            // loudness figures. Truncating to whole frames before doubling keeps left and right
            // paired.
            render.resize(2 * static_cast<size_t>(tune.seconds * kRenderRate));
            BandShares bands = MeasureBands(render, kRenderRate, 150, 4000);
            double spread = LoudnessSpread(BarLevels(render, kRenderRate, tune.barSeconds));
            std::string seam = repeat ? LoopSeamFault(tune) : "";
            std::printf(
                "%-3d %-18.18s %6.1f %4d %4d %5d %6d %6d %6d %6d %6.1f %5.1f %5.1f %5d %5.2f %s\n",
                track, title.c_str(), tune.seconds, f.bars, f.sections, f.silentLeadIn,
                f.melodyBars, f.distinctMelody, f.distinctDrums, f.volumeChanges, spread,
                100 * bands.low, 100 * bands.high, f.maxNotes, 100 * cpu,
                !repeat        ? "once"
                : seam.empty() ? "ok"
                               : seam.c_str());
            if (forms)
                std::printf("    %s\n", f.form.empty() ? "(no sections marked)" : f.form.c_str());
            // Tunes without section markers are grouped by bar count instead, such as "64 bars". A
            // tune that threw earlier never gets here and is not counted.
            ++formCount[f.form.empty() ? std::to_string(f.bars) + " bars" : f.form];
        } catch (const std::exception& e) {
            std::fprintf(stderr, "musicstats: %s: %s\n", title.c_str(), e.what());
            ++failures;
        }
    }
    // Forms used 3, 1 and 2 times give shared = 5, as the single one does not count, and largest =
    // 3.
    int shared = 0, largest = 0;
    for (const auto& [form, count] : formCount) {
        if (count > 1) shared += count;
        largest = std::max(largest, count);
    }
    std::printf("tunes sharing a form with another: %d; most tunes on one form: %d\n", shared,
                largest);
    ShutdownScreen();
    return failures == 0 ? 0 : 1;
}
