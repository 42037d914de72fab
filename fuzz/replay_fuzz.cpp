// A replay file. The first byte chooses what the rest is, so that the fuzzer also reaches behind
// the packing: 0 a whole file; 1 the unpacked stream from the readings on (a file is made of it
// with empty starts); 2 the game's start text (a file is made of it with no readings). Any file
// either decodes, every reading in range, and encodes again to the same contents, with a game
// start that reads back alike once it is set up; or is refused with a legible reason, by the
// decoder and by LoadReplay alike.
#include "fuzz_folder.h"
#include "menus/game_record.h"
#include "platform/replay.h"
#include "platform/replay_file.h"

#include <cstdlib>

namespace {

// The bytes of the file the input stands for.
std::string FileOf(const std::uint8_t* data, std::size_t size) {
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 3 == 0) return rest;
    ReplayContents made;
    made.version = ProgramVersion();
    made.platformStart = "joystickAbsent -1\nkeysHeld\nkeyboardReadSinceFlip 0\n";
    if (data[0] % 3 == 1)
        made.readings = rest;
    else
        made.gameStart = rest, made.readings = std::string(1, '\0');
    std::string file, error;
    if (!EncodeReplay(made, file, error)) std::abort();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    if (size == 0) return 0;
    const std::string bytes = FileOf(data, size);
    ReplayContents contents;
    std::string error;
    const bool decoded = DecodeReplay(bytes, contents, error);
    if (!decoded) CheckLegible(error);

    folder.Write("game.replay", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::string loadError;
    if (!LoadReplay(folder.Path("game.replay"), false, loadError)) {
        CheckLegible(loadError);
        // A file the decoder takes is refused only for another version or its platform lines.
        if (decoded && contents.version == ProgramVersion() &&
            loadError.find("platform") == std::string::npos)
            std::abort();
    }
    if (!decoded) return 0;

    // Every reading decodes again, the end mark last.
    ReadingCursor cursor;
    Reading reading;
    do {
        if (!NextReading(contents.readings, cursor, reading, error)) std::abort();
    } while (reading.kind != ReadingKind::kEnd);
    if (cursor.position != contents.readings.size()) std::abort();

    std::string again;
    ReplayContents reread;
    if (!EncodeReplay(contents, again, error) || !DecodeReplay(again, reread, error)) std::abort();
    if (reread.version != contents.version || reread.platformStart != contents.platformStart ||
        reread.gameStart != contents.gameStart || reread.readings != contents.readings ||
        reread.outcome != contents.outcome)
        std::abort();

    if (ReadGameStartText(contents.gameStart, error)) {
        // Set up and written out, the start reads back and writes out the same text again.
        RestoreGameStart();
        const std::string written = GameStartText();
        if (!ReadGameStartText(written, error)) std::abort();
        RestoreGameStart();
        if (GameStartText() != written) std::abort();
    } else {
        CheckLegible(error);
    }
    GameFigures figures;
    if (!contents.outcome.empty() && !ReadFiguresText(contents.outcome, figures, error))
        CheckLegible(error);
    return 0;
}
