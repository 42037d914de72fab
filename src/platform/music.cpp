// Music on FluidSynth: one synthesiser and at most one MIDI player, rendered by the mixer (on the
// SDL audio thread in the game, within each frame in the headless driver) under the sound
// effects. Files are read and checked here on the game thread and handed to the player from
// memory, so the audio thread never touches the disk or a bad file.
#include "platform/music.h"

#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/file_checks.h"
#include "platform/midi.h"
#include "platform/program.h"
#include "platform/settings_store.h"

#include <fluidsynth.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <vector>

int musicVolume = 500;

namespace {

// FluidSynth's own default gain is quiet; this base puts the tunes at about -24 dBFS RMS at the
// default volume of 500 (x 1.78), 6 dB under the voices, with room for the effects on top.
// FluidSynth takes gains up to 10.
constexpr double kBaseGain = 0.28;
constexpr double kMaxGain = 10.0;

// The volumes the synthesiser can play: from -200 dB, silence on any output, up to the one that
// gives its largest gain.
constexpr int kQuietestVolume = -20000;
const int kLoudestVolume = static_cast<int>(std::floor(2000.0 * std::log10(kMaxGain / kBaseGain)));

// MusicVolume of this program folder's section, read as a leading number and rounded; a value
// beyond the synthesiser's range plays at its nearest end, with a warning naming the file, the
// line and the section.
int StoredMusicVolume() {
    const std::string section = ProgramFolder() + "\\Settings";
    const SettingEntry entry = FindSetting(section, "MusicVolume");
    if (!entry.found) return 500;
    const double volume = std::nearbyint(LeadingNumber(entry.value));
    if (volume >= kQuietestVolume && volume <= kLoudestVolume) return static_cast<int>(volume);
    const int nearest = volume < kQuietestVolume ? kQuietestVolume : kLoudestVolume;
    ReportSetting(entry, "[" + section + "] MusicVolume",
                  "is beyond the synthesiser's range " + std::to_string(kQuietestVolume) + ".." +
                      std::to_string(kLoudestVolume) + "; using " + std::to_string(nearest));
    return nearest;
}

// The synthesiser and the current player: created by InitMusic, released by ShutdownMusic. Every
// FluidSynth call on them and every render happens under musicLock.
struct MusicState {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    std::vector<std::uint8_t> file; // the current player's MIDI data
    bool segmentLoaded = false;
    double tempoFactor = 1.0; // ours: each new player starts at its file's own tempo
    bool playing = false;     // a tune was started and not stopped since
};
MusicState music;
std::mutex musicLock;

// Stops the current player at once and silences what it left sounding. Caller holds musicLock.
void StopPlayerLocked() {
    if (music.player) fluid_player_stop(music.player);
    if (music.synth) fluid_synth_all_sounds_off(music.synth, -1);
    music.playing = false;
}

// Releases the player and the synthesiser. Caller holds musicLock.
void ReleaseLocked() {
    StopPlayerLocked();
    if (music.player) delete_fluid_player(music.player);
    if (music.synth) delete_fluid_synth(music.synth);
    if (music.settings) delete_fluid_settings(music.settings);
    music = MusicState{};
}

// The synthesiser, its soundfont and its volume. Caller holds musicLock.
bool StartLocked(std::string& error) {
    ReleaseLocked(); // a second start-up (the tests start the screen layer often) starts afresh
    // FluidSynth loads the soundfont's samples in an OpenMP team as large as the machine has
    // cores, whose workers then spin idle for a while: one thread loads a small soundfont as
    // fast and leaves no worker behind.
    omp_set_num_threads(1);
    music.settings = new_fluid_settings();
    if (!music.settings) {
        error = "FluidSynth settings could not be created";
        return false;
    }
    fluid_settings_setnum(music.settings, "synth.sample-rate", backend::kAudioRate);
    // The player follows the rendered samples, so the headless driver's virtual time drives it
    // exactly; no threads of FluidSynth's own.
    fluid_settings_setstr(music.settings, "player.timing-source", "sample");
    fluid_settings_setint(music.settings, "synth.cpu-cores", 1);
    // 48 voices carry the tunes; past them FluidSynth takes the voices of notes already fading,
    // which bounds the cost of synthesis (and of the larger soundfonts' layered patches).
    fluid_settings_setint(music.settings, "synth.polyphony", 48);
    // Only the samples of the instruments the tunes choose are held in memory, not the whole
    // soundfont's.
    fluid_settings_setint(music.settings, "synth.dynamic-sample-loading", 1);
    // No reset between the repeats of a tune: a reset cuts the notes still ringing at the loop
    // point and clicks. A new tune starts from a reset synthesiser instead (PlayMusicFile).
    fluid_settings_setint(music.settings, "player.reset-synth", 0);
    music.synth = new_fluid_synth(music.settings);
    if (!music.synth) {
        error = "the FluidSynth synthesiser did not start";
        return false;
    }
    std::string tried;
    bool soundfontLoaded = false;
    for (const std::string& path : backend::SoundfontCandidates()) {
        tried += (tried.empty() ? "" : ", ") + path;
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(path, ignored)) continue;
        soundfontLoaded = fluid_synth_sfload(music.synth, path.c_str(), 1) != FLUID_FAILED;
        if (soundfontLoaded) break;
    }
    if (!soundfontLoaded) {
        error = "no General MIDI soundfont could be loaded (tried " + tried + ")";
        return false;
    }
    musicVolume = StoredMusicVolume();
    fluid_synth_set_gain(music.synth,
                         static_cast<float>(kBaseGain * std::pow(10.0, musicVolume / 2000.0)));
    return true;
}

} // namespace

bool InitMusic(std::string& error) {
    std::lock_guard<std::mutex> guard(musicLock);
    return StartLocked(error);
}

void ShutdownMusic() {
    std::lock_guard<std::mutex> guard(musicLock);
    ReleaseLocked();
}

void RenderMusic(float* stereo, int frames) {
    std::lock_guard<std::mutex> guard(musicLock);
    if (!music.synth) {
        std::fill(stereo, stereo + 2 * frames, 0.0f);
        return;
    }
    fluid_synth_write_float(music.synth, frames, stereo, 0, 2, stereo, 1, 2);
}

void StopMusic() {
    std::lock_guard<std::mutex> guard(musicLock);
    if (music.segmentLoaded) StopPlayerLocked();
}

void PlayMusicFile(const std::string& path, bool repeat) {
    // A tune of an hour fits in a few hundred KB; far larger is no tune of ours.
    constexpr std::size_t kMaxMidiBytes = 16u << 20;
    std::vector<std::uint8_t> data;
    std::string error;
    if (!ReadWholeFile(path, kMaxMidiBytes, data, error))
        Fatal("cannot load " + path + ": " + error);
    MidiSummary summary;
    std::string why;
    if (!ReadMidiSummary(data, summary, why)) Fatal(path + ": not a MIDI file we can play: " + why);

    std::lock_guard<std::mutex> guard(musicLock);
    StopPlayerLocked();
    if (!music.synth) return;
    if (music.player) delete_fluid_player(music.player);
    music.player = nullptr;
    fluid_synth_system_reset(music.synth);
    music.file = std::move(data);
    fluid_player_t* player = new_fluid_player(music.synth);
    if (!player) Fatal("FluidSynth could not create a player for " + path);
    music.player = player;
    music.segmentLoaded = true;
    // A repeating tune plays once and then 100 more times.
    bool ok = fluid_player_add_mem(player, music.file.data(), music.file.size()) == FLUID_OK &&
              fluid_player_set_loop(player, repeat ? 101 : 1) == FLUID_OK &&
              fluid_player_set_tempo(player, FLUID_PLAYER_TEMPO_INTERNAL, music.tempoFactor) ==
                  FLUID_OK &&
              fluid_player_play(player) == FLUID_OK;
    if (!ok) Fatal("FluidSynth refused " + path);
    music.playing = true;
}

void SetMusicTempo(int percent) {
    std::lock_guard<std::mutex> guard(musicLock);
    // FluidSynth takes factors from 0.001 to 1000.
    music.tempoFactor = std::clamp(percent / 100.0, 0.001, 1000.0);
    if (music.player)
        fluid_player_set_tempo(music.player, FLUID_PLAYER_TEMPO_INTERNAL, music.tempoFactor);
}

bool MusicPlaying() {
    std::lock_guard<std::mutex> guard(musicLock);
    if (!music.playing || fluid_player_get_status(music.player) != FLUID_PLAYER_PLAYING)
        return false;
    // The player stays busy while the last notes ring out; the tune itself is over when its
    // last repeat has reached the end.
    int total = fluid_player_get_total_ticks(music.player); // 0 until the first render loads it
    return !(total > 0 && fluid_player_get_current_tick(music.player) >= total);
}

int MusicTick() {
    std::lock_guard<std::mutex> guard(musicLock);
    return music.player ? fluid_player_get_current_tick(music.player) : -1;
}

int MusicTempoPercent() {
    std::lock_guard<std::mutex> guard(musicLock);
    return static_cast<int>(std::lround(music.tempoFactor * 100.0));
}
