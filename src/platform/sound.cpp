// The sound slots and the mixer that ships. Clips are decoded by SDL and converted once to the
// device format; the mix is summed in floating point, so that nothing clips on the way, and the
// limiter brings the loudest moments (a voice and an explosion over the music) under full scale.
#include "platform/sound.h"

#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/file_checks.h"
#include "platform/music.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace {

// SDL's buffer for the conversion of the longest sound allowed (30 s of 8 channels at any rate
// allowed) to the device format; it holds the source and every step's result.
constexpr std::size_t kMaxConversionBytes = 512u << 20;

constexpr int kFadeSamples = kSoundFadeSamples;
static_assert(kFadeSamples == backend::kAudioRate * 5 / 1000);

// A file mapped read-only into memory, unmapped with its last owner.
struct FileMapping {
    void* address = MAP_FAILED;
    std::size_t length = 0;
    FileMapping() = default;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;
    ~FileMapping() {
        if (address != MAP_FAILED) munmap(address, length);
    }
};

struct SoundSlot {
    // Stereo, interleaved, 44100 Hz: a file already in that format is read where the file is
    // mapped, so that only the sounds being played take memory; any other is converted into
    // converted.
    std::span<const std::int16_t> samples;
    std::vector<std::int16_t> converted;
    std::shared_ptr<FileMapping> mapping;
    std::size_t position = 0; // stereo samples played
    bool playing = false;
    std::size_t fadePosition = 0; // where the fading copy plays
    int fadeLeft = 0;             // stereo samples of the fade still to play
};

// The sound as it stood goes on as the fading copy. Caller holds the audio lock.
void FadeOut(SoundSlot& s) {
    if (!s.playing) return;
    s.fadePosition = s.position;
    s.fadeLeft = kFadeSamples;
    s.playing = false;
}

// Filled by LoadSound, emptied by CloseSoundDevice. The mixer reads the slots on the audio
// thread; the game thread changes them only while it holds the audio lock.
std::array<SoundSlot, kSoundSlotCount> slots;
int lastStarted = -1;
long long started = 0;

// The audio lock for the span of a scope.
class AudioLock {
  public:
    AudioLock() { backend::LockAudio(); }
    ~AudioLock() { backend::UnlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

// A WAV file held in memory, checked by CheckWaveFile, decoded and converted to the device
// format.
bool DecodeWave(const std::vector<std::uint8_t>& file, std::vector<std::int16_t>& samples,
                std::string& error) {
    static_assert(kMaxSoundFileBytes <= INT_MAX);
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    // What SDL decoded, as long as the header said.
    const std::size_t frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frameBytes == 0 || spec.freq <= 0 ||
        length / frameBytes > std::size_t{kMaxSoundSeconds} * static_cast<std::size_t>(spec.freq)) {
        error = "the decoded sound is longer than " + std::to_string(kMaxSoundSeconds) + " s";
        SDL_FreeWAV(buffer);
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2,
                          backend::kAudioRate) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return false;
    }
    // The checked header bounds what SDL decoded; the conversion's buffer is bounded again here,
    // before it is allocated, since it follows from the decoded length SDL reports.
    const std::size_t workBytes =
        static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult);
    if (workBytes > kMaxConversionBytes) {
        error = "converting the sound would take " + std::to_string(workBytes >> 20) + " MB";
        SDL_FreeWAV(buffer);
        return false;
    }
    std::vector<Uint8> work(workBytes);
    std::copy(buffer, buffer + length, work.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    samples.resize(bytes / 4 * 2); // whole stereo samples only
    std::copy(work.data(), work.data() + 2 * samples.size(),
              reinterpret_cast<Uint8*>(samples.data()));
    return true;
}

// --- the limiter -----------------------------------------------------------------------------
//
// Levels are in units of the 16-bit output. The gain comes down within a quarter of a millisecond
// when the mix would pass kThreshold, holds while the loud passage lasts (so that it does not
// follow the single waves of a bass note) and comes back smoothly; a peak that outruns the
// attack is bent into the space between kKnee and kCeiling instead of being cut off.

constexpr float kFullScale = 32767.0f;
constexpr float kThreshold = 0.841f * kFullScale; // -1.5 dBFS
constexpr float kKnee = 0.891f * kFullScale;      // -1 dBFS
constexpr float kCeiling = 0.977f * kFullScale;   // -0.2 dBFS
constexpr int kHoldSamples = backend::kAudioRate * 15 / 1000;
const float kAttack = static_cast<float>(1.0 - std::exp(-1.0 / (0.00025 * backend::kAudioRate)));
const float kRelease = static_cast<float>(1.0 - std::exp(-1.0 / (0.150 * backend::kAudioRate)));

// The state is the reduction 1 - gain rather than the gain: a small reduction keeps its
// precision in a float, so that the gain comes all the way back to 1.
struct Limiter {
    float reduction = 0.0f;
    int hold = 0; // samples before the gain may rise again
};
// Runs on the audio thread; reset whenever the device opens.
Limiter limiter;

float BendPeak(float v) {
    const float a = std::fabs(v);
    if (a <= kKnee) return v;
    const float room = kCeiling - kKnee;
    return std::copysign(kKnee + room * std::tanh((a - kKnee) / room), v);
}

void Limit(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float wanted = peak > kThreshold ? 1.0f - kThreshold / peak : 0.0f;
        if (wanted > limiter.reduction) {
            limiter.reduction += (wanted - limiter.reduction) * kAttack;
            limiter.hold = kHoldSamples;
        } else if (limiter.hold > 0) {
            --limiter.hold;
        } else if (limiter.reduction > 0.0f) {
            limiter.reduction += (wanted - limiter.reduction) * kRelease;
            if (limiter.reduction < 1e-6f) limiter.reduction = 0.0f;
        }
        const float gain = 1.0f - limiter.reduction;
        left = BendPeak(left * gain);
        right = BendPeak(right * gain);
    }
}

std::int16_t ToSample(float v) {
    return static_cast<std::int16_t>(std::lrint(std::clamp(v, -32768.0f, 32767.0f)));
}

// Adds up to n stereo samples of the slot's fading copy, its gain falling in a straight line
// to silence. Runs on the audio thread.
void MixFade(SoundSlot& slot, float* mix, int n) {
    const std::size_t length = slot.samples.size() / 2;
    const int count = static_cast<int>(std::min<std::size_t>(
        std::min(n, slot.fadeLeft), length - std::min(length, slot.fadePosition)));
    const std::int16_t* from = slot.samples.data() + 2 * slot.fadePosition;
    for (int i = 0; i < count; ++i) {
        const float gain = static_cast<float>(slot.fadeLeft - i) / (kFadeSamples + 1);
        mix[2 * i] += gain * from[2 * i];
        mix[2 * i + 1] += gain * from[2 * i + 1];
    }
    slot.fadePosition += static_cast<std::size_t>(count);
    slot.fadeLeft = slot.fadePosition >= length ? 0 : slot.fadeLeft - count;
}

} // namespace

bool InitSoundDevice(std::string& error) {
    limiter = Limiter{};
    return backend::OpenAudio(error);
}

void CloseSoundDevice() {
    backend::CloseAudio();
    for (SoundSlot& slot : slots) slot = SoundSlot{};
}

// Where the samples lie in the file, when the file holds exactly them: the offset of a "data"
// chunk whose bytes are the decoded samples (the device's own format, nothing converted).
bool SamplesInFile(const std::vector<std::uint8_t>& file, const std::vector<std::int16_t>& samples,
                   std::size_t& offset) {
    const std::size_t bytes = samples.size() * 2;
    if (bytes == 0 || file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return false;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::uint32_t size = static_cast<std::uint32_t>(file[at + 4]) |
                                   static_cast<std::uint32_t>(file[at + 5]) << 8 |
                                   static_cast<std::uint32_t>(file[at + 6]) << 16 |
                                   static_cast<std::uint32_t>(file[at + 7]) << 24;
        if (std::memcmp(file.data() + at, "data", 4) == 0) {
            offset = at + 8;
            return offset % 2 == 0 && file.size() - offset >= bytes &&
                   std::memcmp(file.data() + offset, samples.data(), bytes) == 0;
        }
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    return false;
}

// The file mapped read-only, or nullptr (the caller keeps its own copy then).
std::shared_ptr<FileMapping> MapFile(const std::string& path, std::size_t length) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    auto mapping = std::make_shared<FileMapping>();
    mapping->address = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    mapping->length = length;
    ::close(fd);
    return mapping->address == MAP_FAILED ? nullptr : mapping;
}

void LoadSound(int slot, const std::string& path) {
    SoundSlot& target = At(slots, slot, "sound slot");
    std::vector<std::uint8_t> file;
    std::vector<std::int16_t> samples;
    std::string error;
    if (!ReadWholeFile(path, kMaxSoundFileBytes, file, error) || !CheckWaveFile(file, error) ||
        !DecodeWave(file, samples, error))
        Fatal("cannot load " + path + ": " + error);
    std::size_t offset = 0;
    std::shared_ptr<FileMapping> mapping;
    if (SamplesInFile(file, samples, offset)) mapping = MapFile(path, file.size());
    AudioLock lock;
    target = SoundSlot{};
    if (mapping) {
        target.mapping = std::move(mapping);
        target.samples = {reinterpret_cast<const std::int16_t*>(
                              static_cast<const std::uint8_t*>(target.mapping->address) + offset),
                          samples.size()};
    } else {
        target.converted = std::move(samples);
        target.samples = target.converted;
    }
}

void StartSound(int slot) {
    SoundSlot& s = At(slots, slot, "sound slot");
    AudioLock lock;
    if (s.samples.empty()) return;
    FadeOut(s);
    s.position = 0;
    s.playing = true;
    lastStarted = slot;
    ++started;
}

void StopSound(int slot) {
    SoundSlot& s = At(slots, slot, "sound slot");
    AudioLock lock;
    FadeOut(s);
}

void MixAudio(std::int16_t* out, int frames) {
    constexpr int kBlock =
        512; // the music is rendered in the same pieces whatever the callers ask for
    float mix[2 * kBlock];
    for (int done = 0; done < frames;) {
        const int n = std::min(kBlock, frames - done);
        RenderMusic(mix, n);
        for (int i = 0; i < 2 * n; ++i) mix[i] *= kFullScale;
        for (SoundSlot& slot : slots) {
            if (slot.fadeLeft > 0) MixFade(slot, mix, n);
            if (!slot.playing) continue;
            const std::size_t length = slot.samples.size() / 2;
            const std::int16_t* from = slot.samples.data() + 2 * slot.position;
            const int count = static_cast<int>(std::min<std::size_t>(n, length - slot.position));
            for (int i = 0; i < 2 * count; ++i) mix[i] += from[i];
            slot.position += static_cast<std::size_t>(count);
            if (slot.position >= length) slot.playing = false;
        }
        Limit(mix, n);
        for (int i = 0; i < 2 * n; ++i) out[2 * done + i] = ToSample(mix[i]);
        done += n;
    }
}

int LastSoundStarted() {
    return lastStarted;
}

long long SoundsStarted() {
    return started;
}

long long SoundPosition(int slot) {
    if (slot < 0 || slot >= kSoundSlotCount) return -1;
    const SoundSlot& s = slots[static_cast<std::size_t>(slot)];
    return s.playing ? static_cast<long long>(s.position) : -1;
}
