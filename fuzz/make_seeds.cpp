// brixella-fuzz-seeds PROGRAM_FOLDER OUT: the seed corpora of the fuzz targets, made at build
// time from a built program folder (the generated pictures, sounds, tunes and data files) and
// from the settings store's own writer. OUT/NAME/ holds the seeds of the target fuzz-NAME.
//  - settings, highscores: the two data files as generated.
//  - ini: a store written through StoreSetting.
//  - bmp: the small pictures, and one of them written again in the other layouts LoadSurface
//    reads (32-bit, 8-bit with a palette, rows top-down, the old 12-byte header).
//  - wav: the first few thousand samples of some sounds, and one of them in other formats (8-bit
//    mono at 11025 Hz, 32-bit float at 48 kHz, with a LIST chunk before the data).
//  - midi: the shortest tunes.
//  - replay: a short game's replay with the game's start as the game writes it and a reading of
//    every kind, with and without its outcome; and its readings and its start alone (the first
//    byte tells the target which).
#include "menus/game_record.h"
#include "platform/program.h"
#include "platform/replay.h"
#include "platform/replay_file.h"
#include "platform/settings_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "brixella-fuzz-seeds: cannot write " << path << "\n";
        std::exit(1);
    }
}

std::uint32_t Le(const Bytes& b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = v << 8 | b.at(at + static_cast<std::size_t>(i));
    return v;
}

void Put(Bytes& b, std::uint32_t v, int count) {
    for (int i = 0; i < count; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The files of a folder whose names end in `ending`, smallest first.
std::vector<fs::path> Smallest(const fs::path& folder, const std::string& ending,
                               std::size_t count) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() > ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return fs::file_size(a) != fs::file_size(b) ? fs::file_size(a) < fs::file_size(b) : a < b;
    });
    if (files.size() > count) files.resize(count);
    return files;
}

// --- pictures ----------------------------------------------------------------------------------

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb; // 0xRRGGBB, top row first
};

// A 24-bit bottom-up BMP with a 40-byte header, as the generator writes them.
Picture Decode24(const Bytes& file) {
    Picture p;
    p.width = static_cast<int>(Le(file, 18, 4));
    p.height = static_cast<int>(Le(file, 22, 4));
    const std::size_t offset = Le(file, 10, 4), row = (p.width * 3 + 3) / 4 * 4;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::size_t at = offset + (p.height - 1 - y) * row + 3 * x;
            p.rgb.push_back(file.at(at) | file.at(at + 1) << 8 | file.at(at + 2) << 16);
        }
    return p;
}

// The picture as a BMP: `bits` 8 (a palette of its first 256 colours), 24 or 32; rows top-down
// or bottom-up; the 40-byte header or the 12-byte core one.
Bytes Encode(const Picture& p, int bits, bool topDown, bool core) {
    std::vector<std::uint32_t> palette;
    std::map<std::uint32_t, int> index;
    if (bits == 8)
        for (std::uint32_t c : p.rgb)
            if (!index.count(c) && palette.size() < 256) {
                index[c] = static_cast<int>(palette.size());
                palette.push_back(c);
            }
    const std::uint32_t header = core ? 12 : 40, entry = core ? 3 : 4;
    const std::uint32_t offset = 14 + header + entry * static_cast<std::uint32_t>(palette.size());
    const std::size_t row = (static_cast<std::size_t>(p.width) * bits + 31) / 32 * 4;
    Bytes b = {'B', 'M'};
    Put(b, offset + static_cast<std::uint32_t>(row * p.height), 4);
    Put(b, 0, 4);
    Put(b, offset, 4);
    Put(b, header, 4);
    if (core) {
        Put(b, static_cast<std::uint32_t>(p.width), 2);
        Put(b, static_cast<std::uint32_t>(p.height), 2);
        Put(b, 1, 2);
        Put(b, static_cast<std::uint32_t>(bits), 2);
    } else {
        Put(b, static_cast<std::uint32_t>(p.width), 4);
        Put(b, static_cast<std::uint32_t>(topDown ? -p.height : p.height), 4);
        Put(b, 1, 2);
        Put(b, static_cast<std::uint32_t>(bits), 2);
        for (std::uint32_t v : {0u, static_cast<std::uint32_t>(row * p.height), 2835u, 2835u,
                                static_cast<std::uint32_t>(palette.size()), 0u})
            Put(b, v, 4);
    }
    for (std::uint32_t c : palette) Put(b, c, static_cast<int>(entry));
    for (int r = 0; r < p.height; ++r) {
        const int y = topDown ? r : p.height - 1 - r;
        const std::size_t start = b.size();
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t c = p.rgb[static_cast<std::size_t>(y) * p.width + x];
            if (bits == 8)
                b.push_back(static_cast<std::uint8_t>(index.count(c) ? index[c] : 0));
            else
                Put(b, c, bits / 8);
        }
        b.resize(start + row, 0);
    }
    return b;
}

void PictureSeeds(const fs::path& program, const fs::path& out) {
    // The smallest pictures of ten different sizes.
    std::vector<fs::path> small;
    for (const fs::path& file : Smallest(program / "graphics", ".bmp", 100))
        if (small.size() < 10 &&
            (small.empty() || fs::file_size(small.back()) != fs::file_size(file)))
            small.push_back(file);
    for (const fs::path& file : small) fs::copy_file(file, out / file.filename());
    const Picture picture = Decode24(ReadFile(small.back()));
    WriteFile(out / "variant-32.bmp", Encode(picture, 32, false, false));
    WriteFile(out / "variant-8.bmp", Encode(picture, 8, false, false));
    WriteFile(out / "variant-top-down.bmp", Encode(picture, 24, true, false));
    WriteFile(out / "variant-core.bmp", Encode(picture, 24, false, true));
}

// --- sounds ------------------------------------------------------------------------------------

// A WAV file: one "fmt " chunk of 16 bytes, the chunks given, then the samples.
Bytes Wave(int tag, int channels, int rate, int bits, const Bytes& samples,
           const Bytes& before = {}) {
    Bytes b = {'R', 'I', 'F', 'F'};
    Put(b, static_cast<std::uint32_t>(4 + 24 + before.size() + 8 + samples.size()), 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
    Put(b, 16, 4);
    Put(b, static_cast<std::uint32_t>(tag), 2);
    Put(b, static_cast<std::uint32_t>(channels), 2);
    Put(b, static_cast<std::uint32_t>(rate), 4);
    Put(b, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(b, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(b, static_cast<std::uint32_t>(bits), 2);
    b.insert(b.end(), before.begin(), before.end());
    for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
    Put(b, static_cast<std::uint32_t>(samples.size()), 4);
    b.insert(b.end(), samples.begin(), samples.end());
    return b;
}

void SoundSeeds(const fs::path& program, const fs::path& out) {
    constexpr std::size_t kFrames = 2000;
    std::vector<std::vector<std::int16_t>> clips; // stereo 16-bit at 44100 Hz, as generated
    for (const char* stem : {"land", "move", "flip", "hiss", "classic"}) {
        const Bytes file = ReadFile(program / "sounds" / (std::string(stem) + ".wav"));
        const std::size_t data = 44; // the generator writes the canonical 44-byte header
        if (file.size() < data + 4 * kFrames || Le(file, 22, 2) != 2 || Le(file, 34, 2) != 16) {
            std::cerr << "brixella-fuzz-seeds: " << stem << ".wav is not 16-bit stereo of "
                      << kFrames << " samples or more\n";
            std::exit(1);
        }
        std::vector<std::int16_t> clip(2 * kFrames);
        std::memcpy(clip.data(), file.data() + data, 4 * kFrames);
        clips.push_back(clip);
        const Bytes samples(file.begin() + data, file.begin() + data + 4 * kFrames);
        WriteFile(out / (std::string(stem) + ".wav"), Wave(1, 2, 44100, 16, samples));
    }
    const std::vector<std::int16_t>& clip = clips.front();
    Bytes mono8, float32;
    for (std::size_t i = 0; i < kFrames; i += 4)
        mono8.push_back(static_cast<std::uint8_t>((clip[2 * i] >> 8) + 128));
    for (std::int16_t s : clip) {
        float v = s / 32768.0f;
        std::uint32_t raw;
        std::memcpy(&raw, &v, 4);
        Put(float32, raw, 4);
    }
    WriteFile(out / "variant-mono-8bit-11025.wav", Wave(1, 1, 11025, 8, mono8));
    WriteFile(out / "variant-float-48000.wav", Wave(3, 2, 48000, 32, float32));
    Bytes list = {'L', 'I', 'S', 'T'};
    Put(list, 12, 4);
    for (char c : std::string("INFOISFT\0\0\0\0")) list.push_back(static_cast<std::uint8_t>(c));
    Bytes samples(reinterpret_cast<const std::uint8_t*>(clip.data()),
                  reinterpret_cast<const std::uint8_t*>(clip.data()) + 4 * 500);
    WriteFile(out / "variant-list-chunk.wav", Wave(1, 2, 44100, 16, samples, list));
}

// --- the rest ----------------------------------------------------------------------------------

void StoreSeed(const fs::path& out) {
    const fs::path config = out / "store-config";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    std::string error;
    const struct {
        const char *section, *key, *value;
    } values[] = {{"/usr/games/brixella\\Settings", "MusicVolume", "500"},
                  {"Keys", "Left", "Left,A"},
                  {"Keys", "Rotate", "Up"},
                  {"Game", "SkipIntro", "1"},
                  {"Display", "Window", "1024x768"}};
    for (const auto& v : values)
        if (!StoreSetting(v.section, v.key, v.value, error)) {
            std::cerr << "brixella-fuzz-seeds: " << error << "\n";
            std::exit(1);
        }
    fs::copy_file(SettingsStorePath(), out / "settings.ini");
    fs::remove_all(config);
}

Bytes Seed(std::uint8_t kind, const std::string& rest) {
    Bytes seed{kind};
    seed.insert(seed.end(), rest.begin(), rest.end());
    return seed;
}

// A replay of 240 frames: the clock, keys pressed and let go, the mouse moved, a pad read, plugged
// in and lost, the focus lost once, a wait on the clock.
void ReplaySeeds(const fs::path& out) {
    ReplayContents c;
    c.version = ProgramVersion();
    c.platformStart = "joystickAbsent 0\nkeysHeld 203\nkeyboardReadSinceFlip 0\n";
    c.gameStart = GameStartText();
    ReadingCursor cursor;
    auto add = [&](ReadingKind kind, std::int64_t value) {
        Reading r;
        r.kind = kind;
        r.value = value;
        AppendReading(c.readings, cursor, r);
    };
    std::int64_t clock = 5000;
    add(ReadingKind::kJoystickCount, 1);
    add(ReadingKind::kJoystickOpen, 1);
    for (int frame = 0; frame < 240; ++frame) {
        clock += frame % 3 == 0 ? 16 : 17;
        add(ReadingKind::kClock, clock);
        if (frame == 100) add(ReadingKind::kClockAgain, 40);
        Reading mouse;
        mouse.kind = ReadingKind::kMouse;
        mouse.x = frame % 50 == 0 ? 7 : 0;
        mouse.buttons = frame == 120 ? 5 : 0;
        mouse.pointerX = 400;
        mouse.pointerY = 300;
        AppendReading(c.readings, cursor, mouse);
        add(ReadingKind::kFocusLost, frame == 200 ? 1 : 0);
        add(ReadingKind::kJoystickAdded, 0);
        Reading stick;
        stick.kind = ReadingKind::kJoystick;
        stick.buttons = frame < 230 ? 1 | (frame % 40 == 0 ? 2 : 0) : 0;
        stick.x = frame % 60 < 10 ? -32768 : 0;
        AppendReading(c.readings, cursor, stick);
        Reading keys;
        keys.kind = ReadingKind::kKeys;
        if (frame % 20 == 0)
            keys.keys[keys.keyCount++] = static_cast<std::uint8_t>(200 + frame % 9);
        AppendReading(c.readings, cursor, keys);
        add(ReadingKind::kFrame, 0);
    }
    add(ReadingKind::kEnd, 0);
    for (const bool ended : {true, false}) {
        c.outcome = ended ? FiguresText({1234, 5, 0, 0x0123456789abcdefull}) : "";
        std::string bytes, error;
        if (!EncodeReplay(c, bytes, error)) {
            std::cerr << "brixella-fuzz-seeds: " << error << "\n";
            std::exit(1);
        }
        WriteFile(out / (ended ? "ended.replay" : "cut-off.replay"),
                  Bytes(bytes.begin(), bytes.end()));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: brixella-fuzz-seeds PROGRAM_FOLDER OUT\n";
        return 2;
    }
    const fs::path program = argv[1], out = argv[2];
    if (!fs::is_regular_file(program / "TSys" / "hs.inf")) {
        std::cerr << "brixella-fuzz-seeds: " << program << " is no built program folder\n";
        return 1;
    }
    fs::remove_all(out);
    for (const char* name : {"settings", "highscores", "ini", "bmp", "wav", "midi", "replay"})
        fs::create_directories(out / name);
    fs::copy_file(program / "TSys" / "maindata.inf", out / "settings" / "maindata.inf");
    fs::copy_file(program / "TSys" / "hs.inf", out / "highscores" / "hs.inf");
    StoreSeed(out / "ini");
    PictureSeeds(program, out / "bmp");
    SoundSeeds(program, out / "wav");
    for (const fs::path& tune : Smallest(program / "music", ".mid", 4))
        fs::copy_file(tune, out / "midi" / tune.filename());
    ReplaySeeds(out / "replay");
    return 0;
}
