// The [Game] options of settings.ini.
#include "shell/options.h"

#include "platform/settings_store.h"

#include <charconv>

// Fills gameOptions from settings.ini: ReadGameOptions first resets the record to its defaults,
// then sets each option from its key, so nothing of an earlier read remains.
GameOptions gameOptions;

namespace {

// A time in ms, 0..2000; the level's own timing when missing or unusable.
int RepeatSetting(const char* key) {
    const SettingEntry entry = FindSetting("Game", key);
    if (!entry.found) return GameOptions::kLevelTiming;
    const char* begin = entry.value.data();
    const char* end = begin + entry.value.size();
    int ms = 0;
    const auto [stop, failure] = std::from_chars(begin, end, ms);
    // from_chars stops at the first character that is no digit, so the test against end rejects
    // "150ms". An empty value, a leading blank or a plus sign counts as a failure.
    if (failure != std::errc() || stop != end || ms < 0 || ms > 2000) {
        ReportSetting(entry, key, "is not a time of 0..2000 ms; using the level's own timing");
        return GameOptions::kLevelTiming;
    }
    return ms;
}

} // namespace

void ReadGameOptions() {
    gameOptions = {};
    gameOptions.ghostPiece = SwitchSetting("Game", "GhostPiece", false);
    gameOptions.repeatDelay = RepeatSetting("RepeatDelay");
    gameOptions.repeatInterval = RepeatSetting("RepeatInterval");
    gameOptions.pauseOnFocusLoss = SwitchSetting("Game", "PauseOnFocusLoss", true);
}
