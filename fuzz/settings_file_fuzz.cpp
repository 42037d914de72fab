// The settings file "\TSys\maindata.inf" as the menu reads it: any bytes either give ten settings
// in their ranges, written back and read again alike, or the fatal path with a legible message.
#include "field/game_state.h"
#include "fuzz_folder.h"
#include "menus/main_menu.h"
#include "platform/fatal.h"
#include "shell/sounds.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    folder.Write("TSys/maindata.inf", data, size);
    try {
        ReadSettings();
    } catch (const FatalError& failure) {
        CheckLegible(failure.what());
        return 0;
    }
    if (game.gameMode < 0 || game.gameMode > 2 || game.gameType < 0 || game.gameType > 2 ||
        game.level < 0 || game.level > 9 || game.height < 0 || game.height > 9 ||
        game.height != static_cast<int>(game.height) || game.typeCDifficulty < 0 ||
        game.typeCDifficulty > 2 || game.transparency < 0 || game.transparency > 9 ||
        musicTrack < 0 || musicTrack > 30)
        std::abort();
    const auto read =
        std::make_tuple(game.gameMode, game.gameType, game.level, game.height, game.typeCDifficulty,
                        game.transparency, musicOn, sfxOn, voiceOn, musicTrack);
    WriteSettings();
    ReadSettings();
    if (read != std::make_tuple(game.gameMode, game.gameType, game.level, game.height,
                                game.typeCDifficulty, game.transparency, musicOn, sfxOn, voiceOn,
                                musicTrack))
        std::abort();
    return 0;
}
