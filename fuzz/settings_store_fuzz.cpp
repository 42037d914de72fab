// The per-user store settings.ini: whatever it holds, the readers give a value or the default,
// and remembering one key changes that key only: every other key reads as before.
#include "fuzz_folder.h"
#include "platform/program.h"
#include "platform/settings_store.h"

#include <cstdlib>

namespace {

struct Key {
    const char* section;
    const char* key;
};

// Keys the program reads, and one in a section the fuzzer may spell.
const Key kKeys[] = {{"Keys", "Left"},      {"Keys", "Rotate"}, {"Game", "SkipIntro"},
                     {"Display", "Window"}, {"Game", "Speed"},  {"a", "b"}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    folder.Write("config/brixella/settings.ini", data, size);
    const std::string volume = GetSetting(ProgramFolder(), "Settings", "MusicVolume", "500");
    LeadingNumber(volume);
    SettingEntry before[std::size(kKeys)];
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        before[i] = FindSetting(kKeys[i].section, kKeys[i].key);
        IntSetting(kKeys[i].section, kKeys[i].key, 3, -5, 5);
        SwitchSetting(kKeys[i].section, kKeys[i].key, true);
        ListSetting(kKeys[i].section, kKeys[i].key, {"x"});
    }
    // Remember the first key; the store must give it back, and every other key as it was.
    std::string error;
    if (!StoreSetting("Keys", "Left", "Home,J", error)) return 0;
    const SettingEntry stored = FindSetting("Keys", "Left");
    if (!stored.found || stored.value != "Home,J") std::abort();
    for (std::size_t i = 1; i < std::size(kKeys); ++i) {
        const SettingEntry after = FindSetting(kKeys[i].section, kKeys[i].key);
        if (after.found != before[i].found || after.value != before[i].value) std::abort();
    }
    if (GetSetting(ProgramFolder(), "Settings", "MusicVolume", "500") != volume) std::abort();
    return 0;
}
