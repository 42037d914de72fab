// Music on FluidSynth: one synthesiser and at most one MIDI player, rendered by the audio
// backend's music hook (the SDL audio thread in the game, the frame loop in the headless
// driver) under the sound effects. Files are read and checked here on the game thread and handed
// to the player from memory, so the audio thread never touches the disk or a bad file.
#include "platform/music.h"

#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/midi.h"
#include "platform/program.h"
#include "shell/main_flow.h"
#include "shell/random.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <vector>

int musicOn = 1;
int musicTrack = 0;
int musicVolume = 500;

namespace {

// FluidSynth's own default gain is quiet; this base puts the tunes at about -24 dBFS RMS at the
// default volume of 500 (x 1.78), 6 dB under the voices, with room for the effects on top.
// FluidSynth takes gains up to 10.
constexpr double kBaseGain = 0.28;
constexpr double kMaxGain = 10.0;

// The synthesiser and the current player: created by InitMusic, released by ShutdownMusic. Every
// FluidSynth call on them and every render happens under musicLock.
struct MusicState {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    std::vector<std::uint8_t> file; // the current player's MIDI data
    bool segmentLoaded = false;
    double tempoFactor = 1.0; // ours: each new player starts at its file's own tempo
    int playingTrack = -1;
};
MusicState music;
std::mutex musicLock;

std::int16_t ToSample(float v) {
    float scaled = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<std::int16_t>(std::lrint(scaled));
}

// The music hook: writes `frames` stereo samples of the synthesiser's output.
void RenderMusic(std::int16_t* out, int frames) {
    std::lock_guard<std::mutex> guard(musicLock);
    if (!music.synth) {
        std::fill(out, out + 2 * frames, std::int16_t{0});
        return;
    }
    constexpr int kBlock = 512;
    float left[kBlock], right[kBlock];
    for (int done = 0; done < frames;) {
        int n = std::min(kBlock, frames - done);
        fluid_synth_write_float(music.synth, n, left, 0, 1, right, 0, 1);
        for (int i = 0; i < n; ++i) {
            out[2 * (done + i)] = ToSample(left[i]);
            out[2 * (done + i) + 1] = ToSample(right[i]);
        }
        done += n;
    }
}

// Stops the current player at once and silences what it left sounding. Caller holds musicLock.
void StopPlayerLocked() {
    if (music.player) fluid_player_stop(music.player);
    if (music.synth) fluid_synth_all_sounds_off(music.synth, -1);
    music.playingTrack = -1;
}

// Releases the player and the synthesiser. Caller holds musicLock.
void ReleaseLocked() {
    StopPlayerLocked();
    if (music.player) delete_fluid_player(music.player);
    if (music.synth) delete_fluid_synth(music.synth);
    if (music.settings) delete_fluid_settings(music.settings);
    music = MusicState{};
}

std::string Trim(const std::string& s) {
    std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    std::size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string SettingsStorePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && config[0] == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        base = std::string(home) + "/.config";
    else
        return "";
    return base + "/brixella/settings.ini";
}

std::string GetSetting(const std::string& appName, const std::string& section,
                       const std::string& key, const std::string& defaultValue) {
    std::string path = SettingsStorePath();
    if (path.empty()) return defaultValue;
    std::ifstream file(path);
    if (!file) return defaultValue;
    const std::string wanted = appName + "\\" + section;
    bool inSection = false;
    for (std::string line; std::getline(file, line);) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            inSection = line.substr(1, line.size() - 2) == wanted;
            continue;
        }
        std::size_t equals = line.find('=');
        if (inSection && equals != std::string::npos &&
            SameIgnoringCase(Trim(line.substr(0, equals)), key))
            return Trim(line.substr(equals + 1));
    }
    return defaultValue;
}

double LeadingNumber(const std::string& text) {
    std::size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    bool negativeExponent = false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j] == '-', ++j;
        if (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            i = j;
        }
    }
    const char* first = text.data() + start;
    if (*first == '+') ++first;
    double value = 0.0;
    auto [end, ec] = std::from_chars(first, text.data() + i, value);
    if (ec == std::errc::result_out_of_range) {
        if (negativeExponent) return 0.0;
        return (*first == '-' ? -1.0 : 1.0) * std::numeric_limits<double>::infinity();
    }
    return ec == std::errc() ? value : 0.0;
}

namespace {

// The synthesiser, its soundfont and its volume. Caller holds musicLock.
bool StartLocked(std::string& error) {
    ReleaseLocked(); // a second start-up (the tests start the screen layer often) starts afresh
    music.settings = new_fluid_settings();
    if (!music.settings) {
        error = "FluidSynth settings could not be created";
        return false;
    }
    fluid_settings_setnum(music.settings, "synth.sample-rate", backend::AudioSampleRate());
    // The player follows the rendered samples, so the headless driver's virtual time drives it
    // exactly; no threads of FluidSynth's own.
    fluid_settings_setstr(music.settings, "player.timing-source", "sample");
    fluid_settings_setint(music.settings, "synth.cpu-cores", 1);
    // 48 voices carry the tunes; past them FluidSynth takes the voices of notes already fading,
    // which bounds the cost of synthesis (and of the larger soundfonts' layered patches).
    fluid_settings_setint(music.settings, "synth.polyphony", 48);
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
    const std::string text = GetSetting(ProgramFolder(), "Settings", "MusicVolume", "500");
    const double volume = std::nearbyint(LeadingNumber(text));
    const double gain = kBaseGain * std::pow(10.0, volume / 2000.0);
    if (!(gain <= kMaxGain) || !(volume >= std::numeric_limits<int>::min())) {
        error = "MusicVolume \"" + text + "\" is beyond what the synthesiser can play";
        return false;
    }
    musicVolume = static_cast<int>(volume);
    fluid_synth_set_gain(music.synth, static_cast<float>(gain));
    return true;
}

} // namespace

bool InitMusic(std::string& error) {
    {
        std::lock_guard<std::mutex> guard(musicLock);
        if (!StartLocked(error)) return false;
    }
    // Outside the lock: hooking waits for the audio thread, which may be waiting for the lock.
    backend::SetMusicHook(RenderMusic);
    return true;
}

void ShutdownMusic() {
    backend::SetMusicHook(nullptr);
    std::lock_guard<std::mutex> guard(musicLock);
    ReleaseLocked();
}

void PlayMusic(int& track, bool repeat) {
    StopMusic();
    if (musicOn != 1) return;
    if (track == 0) track = 1 + Int(Rnd() * 30);
    const std::string& title = At(musicTitles, track, "music track");
    PlayMusicFile(ProgramPath("\\music\\" + title + ".mid"), repeat);
    std::lock_guard<std::mutex> guard(musicLock);
    if (music.player) music.playingTrack = track;
}

void StopMusic() {
    std::lock_guard<std::mutex> guard(musicLock);
    if (music.segmentLoaded) StopPlayerLocked();
}

void PlayMusicFile(const std::string& path, bool repeat) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), {});
    if (!in || data.empty()) Fatal("cannot read " + path);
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
    music.playingTrack = 0;
}

void SetMusicTempo(int percent) {
    std::lock_guard<std::mutex> guard(musicLock);
    // FluidSynth takes factors from 0.001 to 1000.
    music.tempoFactor = std::clamp(percent / 100.0, 0.001, 1000.0);
    if (music.player)
        fluid_player_set_tempo(music.player, FLUID_PLAYER_TEMPO_INTERNAL, music.tempoFactor);
}

int MusicTrackPlaying() {
    std::lock_guard<std::mutex> guard(musicLock);
    if (!music.player || fluid_player_get_status(music.player) != FLUID_PLAYER_PLAYING) return -1;
    // The player stays busy while the last notes ring out; the tune itself is over when its
    // last repeat has reached the end.
    int total = fluid_player_get_total_ticks(music.player); // 0 until the first render loads it
    if (total > 0 && fluid_player_get_current_tick(music.player) >= total) return -1;
    return music.playingTrack;
}

int MusicTick() {
    std::lock_guard<std::mutex> guard(musicLock);
    return music.player ? fluid_player_get_current_tick(music.player) : -1;
}

int MusicTempoPercent() {
    std::lock_guard<std::mutex> guard(musicLock);
    return static_cast<int>(std::lround(music.tempoFactor * 100.0));
}
