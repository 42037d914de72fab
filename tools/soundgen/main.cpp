// brixella-soundgen: writes every sound effect and voice clip of the game as a WAV file.
// Usage: brixella-soundgen ESPEAK_NG OUTPUT_DIR [--report]
// Effects are synthesised here; voices are spoken by espeak-ng and finished here. Each clip is
// made on its own from fixed inputs, so running the clips in parallel keeps the output
// deterministic.
#include "effects.h"
#include "measure.h"
#include "shell/tables.h"
#include "voices.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Job {
    std::string stem;
    bool voice;
    size_t index;
    Clip clip;
    std::string error;
};

// The job of the stem of a slot: its effect recipe (slots 0..99) or its voice line; false when
// the generator has none.
bool FindJob(int slot, const std::string& stem, Job& job) {
    if (slot <= 99) {
        for (size_t i = 0; i < EffectRecipes().size(); ++i)
            if (stem == EffectRecipes()[i].stem) return job = {stem, false, i, {}, {}}, true;
    } else {
        for (size_t i = 0; i < VoiceLines().size(); ++i)
            if (stem == VoiceLines()[i].stem) return job = {stem, true, i, {}, {}}, true;
    }
    return false;
}

void MakeClip(Job& job, const std::string& espeak, const std::filesystem::path& workDir) {
    if (job.voice) {
        std::string work = (workDir / (job.stem + ".espeak.wav")).string();
        job.clip = SpeakLine(espeak, VoiceLines()[job.index], work);
    } else {
        const EffectRecipe& recipe = EffectRecipes()[job.index];
        job.clip = recipe.make();
        // Even the sharpest attack starts from silence, and every clip ends in it; levelling
        // only scales, so it keeps the fades.
        for (std::vector<float>* side : {&job.clip.left, &job.clip.right}) Fade(*side, 0.002, 0.01);
        NormalizeLoudness(job.clip, recipe.loudnessDba, kEffectPeakDb);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ESPEAK_NG OUTPUT_DIR [--report]\n", argv[0]);
        return 2;
    }
    const std::string espeak = argv[1];
    const std::filesystem::path outDir = argv[2];
    const bool report = argc > 3 && std::string(argv[3]) == "--report";
    std::filesystem::create_directories(outDir);
    const std::filesystem::path workDir = outDir / ".work";
    std::filesystem::create_directories(workDir);

    // The game's sound table says which files to make: every stem of it, and nothing else.
    std::vector<Job> jobs;
    for (size_t slot = 0; slot < soundStems.size(); ++slot) {
        const std::string stem = soundStems[slot];
        if (stem.empty()) continue;
        Job job;
        if (!FindJob(static_cast<int>(slot), stem, job)) {
            std::fprintf(stderr, "soundgen: no recipe for %s, the sound of slot %zu\n",
                         stem.c_str(), slot);
            return 1;
        }
        jobs.push_back(job);
    }
    if (jobs.size() != EffectRecipes().size() + VoiceLines().size()) {
        std::fprintf(stderr, "soundgen: a recipe or voice line makes no sound of the table\n");
        return 1;
    }

    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t j; (j = next++) < jobs.size();) {
            try {
                MakeClip(jobs[j], espeak, workDir);
                WriteWave((outDir / (jobs[j].stem + ".wav")).string(), jobs[j].clip);
            } catch (const std::exception& e) {
                jobs[j].error = e.what();
            }
        }
    };
    unsigned threads = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    std::filesystem::remove_all(workDir);

    int failures = 0;
    for (const Job& job : jobs) {
        if (!job.error.empty()) {
            std::fprintf(stderr, "soundgen: %s: %s\n", job.stem.c_str(), job.error.c_str());
            ++failures;
        } else if (report) {
            const Clip& c = job.clip;
            double cutAt = 0, cut = DeepestCutDb(c, cutAt);
            std::printf("%-14s %5.2f s  peak %5.1f dBFS  %5.1f dBA  band <200 Hz %3.0f %%  "
                        "0.5-4 kHz %3.0f %%  >4 kHz %3.0f %%  edge %.4f  cut %4.1f dB at %.3f s\n",
                        job.stem.c_str(), c.left.size() / double(kSampleRate), PeakDb(c),
                        LoudnessDba(c), 100 * BandShare(c, 0, 200), 100 * BandShare(c, 500, 4000),
                        100 * BandShare(c, 4000, kSampleRate), EdgeStep(c), cut, cutAt);
        }
    }
    return failures == 0 ? 0 : 1;
}
