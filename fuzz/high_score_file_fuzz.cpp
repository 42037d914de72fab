// The high-score file "\TSys\hs.inf": any bytes either give the seven tables, written back and
// read again alike, or the fatal path with a legible message.
#include "fuzz_folder.h"
#include "menus/high_scores.h"
#include "platform/fatal.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    folder.Write("TSys/hs.inf", data, size);
    try {
        ReadHighScores();
    } catch (const FatalError& failure) {
        CheckLegible(failure.what());
        return 0;
    }
    const auto read = highScores;
    for (const auto& mode : read)
        for (const auto& table : mode)
            for (const HighScoreEntry& entry : table)
                if (entry.name.size() > 8 || entry.score < 0 || entry.lines < 0 ||
                    entry.level < 0 || entry.level > 20)
                    std::abort();
    WriteHighScores();
    ReadHighScores();
    for (std::size_t m = 0; m < read.size(); ++m)
        for (std::size_t t = 0; t < read[m].size(); ++t)
            for (std::size_t r = 0; r < read[m][t].size(); ++r) {
                const HighScoreEntry &a = read[m][t][r], &b = highScores[m][t][r];
                if (a.name != b.name || a.score != b.score || a.lines != b.lines ||
                    a.level != b.level)
                    std::abort();
            }
    return 0;
}
